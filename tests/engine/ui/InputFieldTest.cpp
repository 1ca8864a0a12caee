/*
 * Drives a text field through scripted clicks, text and keys, and records its change and submit
 * notices in two lists. The field is an image with a child label that shows the text, and it holds
 * at most five characters. Focus decides what a key does: while the field is being edited, arrows
 * stay with it, and afterwards they move the selection.
 */
#include <gtest/gtest.h>

#include "engine/ui/InputField.h"
#include "tests/engine/ui/UiFixture.h"

namespace hb::test {
namespace {

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() : canvas(MakeCanvas()) {
        SceneObject& o = MakeImage(canvas, "Name", {100, 100}, {300, 40});
        field = &o.AddComponent<InputField>();
        SceneObject& label = Create("Text", &o);
        field->textComponent = &label.AddComponent<TextLabel>();
        field->characterLimit = 5;
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onSubmit.AddListener([this](const std::string& t) { submitted.push_back(t); });
    }
    SceneObject& canvas;
    InputField* field = nullptr;
    std::vector<std::string> changes, submitted;
};

TEST_F(InputFieldTest, TypingEditsWithinTheLimitAndReturnSubmits) {
    Script(R"([{"frame": 2, "click": "Name"}, {"frame": 3, "text": "Dün\u0007a"}, {"frame": 4, "text": "bcdef"},
               {"frame": 5, "key": "Backspace"}, {"frame": 6, "key": "Return"}])");
    Step(3);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->text, "Düna") << "control characters are dropped";
    Step();
    EXPECT_EQ(field->text, "Dünab") << "five characters, not five bytes";
    Step(2);
    // There is one notice for each text event that changed the field, not one per character, and
    // Return adds none.
    EXPECT_EQ(changes, (std::vector<std::string>{"Düna", "Dünab", "Düna"}));
    EXPECT_EQ(submitted, (std::vector<std::string>{"Düna"}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->textComponent->text, "Düna");
}

TEST_F(InputFieldTest, ArrowKeysDoNotNavigateAwayWhileEditing) {
    Button& other = MakeButton(canvas, "Other", {500, 100}, {100, 40});
    field->selectOnRight = &other;
    field->Focus();
    // Escape ends the editing, so the same arrow key that did nothing at frame 2 follows
    // selectOnRight at frame 4.
    Script(R"([{"frame": 2, "key": "RightArrow"}, {"frame": 3, "key": "Escape"}, {"frame": 4, "key": "RightArrow"}])");
    Step(2);
    EXPECT_EQ(ui->Selected(), field);
    Step(2);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ui->Selected(), &other);
}

}  // namespace
}  // namespace hb::test
