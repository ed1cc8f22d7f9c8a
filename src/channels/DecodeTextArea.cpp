/*
 * Sets a decode text area up for display only: no editing, rich text or undo history, lines
 * wrapped at the widget's width, and black on white whatever the style's palette. Tab moves the
 * focus on instead of typing.
 */
#include "channels/DecodeTextArea.h"

#include <QPalette>
#include <QTextEdit>

namespace ridod {

void ConfigureDecodeTextArea(QTextEdit* area)
{
    area->setReadOnly(true);
    area->setAcceptRichText(false);
    area->setUndoRedoEnabled(false);
    area->setLineWrapMode(QTextEdit::WidgetWidth);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setTabChangesFocus(true);
    area->setFrameShape(QFrame::StyledPanel);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    area->setPalette(palette);
}

}  // namespace ridod
