#pragma once

#include "platform/scene/Node.h"

namespace rokka {

// Every text under `root` laid on a button (the middle 90 % of its width) or
// on a title ribbon (clear of its tails) keeps inside it in either language,
// on one centred line, shrinking when a translation runs long. Other texts are left alone.
void fitWordsToTheirPictures(platform::Node* root);

}  // namespace rokka
