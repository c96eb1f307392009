#pragma once

#include <string>

#include "common/MultilingualText.h"
#include "platform/ui/Text.h"

namespace rokka {

// A text widget that shows the text of its key in the holder's language and
// follows every language change. Layouts name it "MultilingualLabel".
class MultilingualLabel : public platform::Text, public MultilingualText {
public:
    // Null when initialisation fails.
    static platform::RefPtr<MultilingualLabel> create();

    void setText(const std::string& text) override;
    std::string getText() const override;

protected:
    platform::RefPtr<platform::Widget> createCloneInstance() const override;
    void copySpecialProperties(const platform::Widget* model) override;
};

}  // namespace rokka
