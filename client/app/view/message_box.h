#pragma once
// The error box of the client (and the yes/no question box built the same
// way): a small modal window of its own, with no
// owner, that shows the caption as its title, an error icon, the text and
// an OK button, and waits until the button, Return or Escape closes it. A
// text of any length is cut to the lines the box can show. The text always
// goes to standard error as well (cut, one escaped line); without a display
// only there.

#include <string_view>

namespace korvo::app {

// Blocks until the user closes the box. Texts are UTF-8.
void showErrorBox(std::string_view caption, std::string_view text);

// A box of the same kind that asks: a question icon, the text and the
// buttons `yes` and `no`. True only for `yes` (its button, Return or
// Enter); `no`, Escape, closing the box or no display give false. Input
// given to the game's window meanwhile is dropped, as after an error box.
bool askYesNo(std::string_view caption, std::string_view text, std::string_view yes, std::string_view no);

}  // namespace korvo::app
