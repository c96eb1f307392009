#pragma once

namespace rokka {

// Sound effect numbers; callers pass these. 6, 9, 10 and 11 have no sound.
enum class SoundEffect : int {
    ButtonClick = 0,
    ChiaBai = 1,
    Win = 2,
    Thua = 3,
    BoQua = 4,
    ToiLuot = 5,
    ChetMayNeCon = 7,
    ChiuThuaDi = 8,
    HoBaoHaMay = 12,
    MayHaBuoi = 13,
    LauBaCoLuon = 14,
    LeDi = 15,
    NgonDoDi = 16,
    DownCards = 17,
    DownCardsHard = 18,
    DownCardsSoft = 19,
    DungLai = 20,
    RutBai0 = 21,
    RutBai1 = 22,
};

// The one background music, "background.mp3".
enum class BackgroundMusic : int {
    Background = 0,
};

}  // namespace rokka
