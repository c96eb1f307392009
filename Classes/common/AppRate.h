#pragma once

namespace rokka {

// Where the rating prompt stands, stored as its int value (data item 22).
enum class AppRate : int {
    NotAsked = 0,
    Rated = 1,
    RemindLater = 2,
    Declined = 3,
};

}  // namespace rokka
