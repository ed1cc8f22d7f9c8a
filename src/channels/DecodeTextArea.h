// The settings both kinds of decode text area share (each decoder's and the combined one):
// read-only, plain text inserted by code, a vertical scroll bar only. Used by the window's layout
// and by the decoder control factory.
#pragma once

class QTextEdit;

namespace ridod {

void ConfigureDecodeTextArea(QTextEdit* area);

}  // namespace ridod
