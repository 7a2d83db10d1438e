/*
 * Holds a label's words and style as plain fields; with raycastTarget off, UiSystem::raycast
 * passes over it, and a press there lands on whatever catching graphic lies beneath, unless a
 * caller turns the flag on again.
 */
#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace skid {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public ComponentOf<Text, Graphic> {
    SKID_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }  // labels never swallow presses meant for their buttons
    std::string text;
    float fontSize = 28;
    TextAlign align = TextAlign::Center;
    bool bold = true;
    Color outlineColor = Color::clear();  // alpha 0: no outline

    static void describe(TypeBuilder<Text>& t) {
        t.field("text", &Text::text);
        t.field("fontSize", &Text::fontSize);
        t.field("color", &Text::color);
    }
};

}  // namespace skid
