#pragma once

#include <cstdint>
#include <string>

#include "ZUDataHandler.h"
#include "common/AppRate.h"
#include "common/Language.h"

// Every value kept between launches, as data store items. The numbers are the
// stored names and never change; 23, 26, 27, 28 and 30 are retired.
// Defaults (what a fresh install reads) are answered by rokka::Preferences.
namespace rokka::data {

using BackgroundStyle = zu::DataInfo<0, unsigned>;           // default 0
using CardFaceStyle = zu::DataInfo<1, unsigned>;             // default 0
using CardBackStyle = zu::DataInfo<2, unsigned>;             // default 1
using ShowRemainingCards = zu::DataInfo<3, bool>;            // default true
using ShowTable = zu::DataInfo<4, bool>;                     // default true
using SoundEffectEnabled = zu::DataInfo<5, bool>;            // default true
using GamesWon = zu::DataInfo<6, unsigned>;                  // by seat 0
using GamesLost = zu::DataInfo<7, unsigned>;                 // by seat 0
using ChoppedTwos = zu::DataInfo<8, unsigned>;               // default 0
using InstantWins = zu::DataInfo<9, unsigned>;               // of seat 0
using BackgroundMusicEnabled = zu::DataInfo<10, bool>;       // default true
using PlayerProfileNumber = zu::DataInfo<11, unsigned>;      // seat 0's avatar, default 0
using ChosenLanguage = zu::DataInfo<12, Language>;           // default Vietnamese
using LaunchCount = zu::DataInfo<13, unsigned>;              // default 0
using Difficulty = zu::DataInfo<14, unsigned>;               // 1 to 5, 6 the expert; default 3
using LastVersionCode = zu::DataInfo<15, std::string>;       // default empty
using BettingLevel = zu::DataInfo<16, unsigned>;             // index of the stake list
using Chips = zu::DataInfo<17, std::int64_t, unsigned>;      // keyed by seat
using HasSavedGame = zu::DataInfo<18, bool>;                 // an unfinished game is saved
using SavedGame = zu::DataInfo<19, std::string>;             // rokka::GameData text
using LaunchesSinceVersion = zu::DataInfo<20, unsigned>;     // since item 15 changed
using RateReferenceTime = zu::DataInfo<21, std::int64_t>;    // seconds, default now
using RateState = zu::DataInfo<22, AppRate>;                 // default NotAsked
using SecondLaunchCount = zu::DataInfo<24, unsigned>;        // default 0
using DoubleWinnings = zu::DataInfo<25, bool>;               // default false
using DailyRewardNeverOpened = zu::DataInfo<29, bool>;       // default true
using DailyRewardCount = zu::DataInfo<31, std::int32_t>;     // default 0
using LastDailyRewardTime = zu::DataInfo<32, std::int64_t>;  // seconds, default now
using GamesStarted = zu::DataInfo<33, std::int32_t>;         // default 0
using LeavePenalty = zu::DataInfo<34, std::int64_t>;         // chips, default 0
// The desktop's own choices and the player's records.
using Fullscreen = zu::DataInfo<40, bool>;                       // default false
using MusicVolume = zu::DataInfo<41, unsigned>;                  // percent, default 100
using EffectsVolume = zu::DataInfo<42, unsigned>;                // percent, default 100
using GameSpeed = zu::DataInfo<43, unsigned>;                    // 0 normal, 1 fast, 2 fastest
using PlayerName = zu::DataInfo<44, std::string>;                // shown on seat 0, default empty
using BestWin = zu::DataInfo<45, std::int64_t>;                  // most chips won in one deal
using LongestWinStreak = zu::DataInfo<46, unsigned>;             // deals won in a row, at most
using WinStreak = zu::DataInfo<47, unsigned>;                    // deals won in a row, now
using BiggestStakeWon = zu::DataInfo<48, std::int64_t>;          // highest stake of a won deal
using DealsAtDifficulty = zu::DataInfo<49, unsigned, unsigned>;  // keyed by difficulty
// What the player has learnt.
using GuidedDealDone = zu::DataInfo<60, bool>;  // the guided first deal was played or skipped

}  // namespace rokka::data
