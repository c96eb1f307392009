#pragma once

#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Scene.h"

// A screen read from WidgetScreen.json (found in `layoutFolder`, fonts in
// `fontFolder`): a text, a button, a slider and a scroll view of rows.
// Synthetic touches then press the button, drag the slider and scroll the
// list, and the screen prints one line with what the widgets hold
// ("widgets: plays 1, volume 75, list at -120"); after that it is
// interactive.
platform::RefPtr<platform::Scene> widgetScreen(const std::string& layoutFolder,
                                               const std::string& fontFolder);
