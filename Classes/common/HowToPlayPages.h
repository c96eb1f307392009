#pragma once

#include <array>
#include <cstddef>

namespace rokka {

// One page of how to play: a heading, a few sentences, a picture drawn from
// the game's own cards and portraits ("howto-*.png", pack-3, without words)
// and, where the page names a badge the table shows, that badge (frames with
// words follow the language by themselves).
struct HowToPlayPage {
    const char* titleKey;
    const char* textKey;
    const char* picture;
    const char* badge;  // "" for none
};

// One term of the glossary: the word as the table shows it and what it means.
struct GlossaryEntry {
    const char* termKey;
    const char* textKey;
};

inline constexpr std::array<HowToPlayPage, 10> kHowToPlayPages{{
    {"howto_deal_title", "howto_deal_text", "howto-deal.png", ""},
    {"howto_beat_title", "howto_beat_text", "howto-beat.png", ""},
    {"howto_fold_title", "howto_fold_text", "howto-fold.png", ""},
    {"howto_guc_tung_title", "howto_guc_tung_text", "howto-guc-tung.png", "ico-guctung.png"},
    {"howto_thang_tung_title", "howto_thang_tung_text", "howto-thang-tung.png", "Thang.png"},
    {"howto_den_lang_title", "howto_den_lang_text", "howto-den-lang.png", "ico-denlang.png"},
    {"howto_round5_title", "howto_round5_text", "howto-round5.png", "ico-trungro.png"},
    {"howto_round6_title", "howto_round6_text", "howto-round6.png", "ico-xobich.png"},
    {"howto_toi_trang_title", "howto_toi_trang_text", "howto-toi-trang.png", "Toitrang.png"},
    {"howto_chips_title", "howto_chips_text", "howto-chips.png", ""},
}};

// Every term of the game that the table or its dialogs show, explained once.
inline constexpr std::array<GlossaryEntry, 13> kGlossary{{
    {"term_thiep", "glossary_thiep"},
    {"term_cup", "glossary_cup"},
    {"term_trung", "glossary_trung"},
    {"term_xo", "glossary_xo"},
    {"result_guc_tung", "glossary_guc_tung"},
    {"term_thang_tung", "glossary_thang_tung"},
    {"result_den_lang", "glossary_den_lang"},
    {"result_spared", "glossary_spared"},
    {"result_toi_trang", "glossary_toi_trang"},
    {"result_chay_ace", "glossary_chay_ace"},
    {"game_early_ace", "glossary_early_ace"},
    {"game_stake", "glossary_stake"},
    {"game_lucky_star", "glossary_lucky_star"},
}};

inline constexpr std::size_t kGlossaryEntriesPerPage = 4;
inline constexpr std::size_t kGlossaryPages =
    (kGlossary.size() + kGlossaryEntriesPerPage - 1) / kGlossaryEntriesPerPage;

}  // namespace rokka
