// The highlighting window's layout: a row of the two boxes and the swatch, the word list below it
// following the window's size.
#include "settings/WindowHighlightingText.h"

#include "ui/MainMenuBar.h"
#include "settings/HighlightSwatch.h"
#include "settings/HighlightWordList.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QStyledItemDelegate>
#include <QValidator>
#include <QVBoxLayout>

#include <functional>

namespace ridod {

namespace {
constexpr char kTitle[] = "Text To Highlight";
constexpr int kTopRowHeight = 44;

// Takes no text the preferences file could not keep whole.
class WordValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return settings::WordFits(input) ? Acceptable : Invalid;
    }
};

// Edits a word in place and reports every keystroke, so the word list holds what is typed even
// while the editor is still open. A key or a paste that would make the word too long is refused
// in the editor, and `refused` says so.
class KeystrokeDelegate : public QStyledItemDelegate {
public:
    KeystrokeDelegate(QObject* parent, std::function<void()> refused)
        : QStyledItemDelegate(parent)
        , refused_(std::move(refused))
    {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setValidator(new WordValidator(editor));
        auto* self = const_cast<KeystrokeDelegate*>(this);
        connect(editor, &QLineEdit::textEdited, self, [self, editor] { emit self->commitData(editor); });
        connect(editor, &QLineEdit::inputRejected, self, [self] { self->refused_(); });
        return editor;
    }

private:
    std::function<void()> refused_;
};
}  // namespace

void WindowHighlightingText::Layout()
{
    setMenuBar(MainMenuBar::instance().CreateMenuBarFor(this));
    setWindowTitle(kTitle);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    auto* content = new QWidget(this);
    setCentralWidget(content);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* topRow = new QWidget(content);
    topRow->setFixedHeight(kTopRowHeight);
    checkBoxHighlight_ = new QCheckBox("Highlight Text", topRow);
    checkBoxHighlight_->setGeometry(10, 12, 117, 20);
    canvas1_ = new HighlightSwatch(topRow);
    canvas1_->setGeometry(129, 12, 50, 20);
    checkBoxAlert_ = new QCheckBox("Play Alert", topRow);
    checkBoxAlert_->setGeometry(200, 12, 100, 20);
    column->addWidget(topRow);

    listboxSetup_ = new QListWidget(content);
    listboxSetup_->setSelectionMode(QAbstractItemView::SingleSelection);
    listboxSetup_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listboxSetup_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listboxSetup_->setDragDropMode(QAbstractItemView::NoDragDrop);
    listboxSetup_->setContextMenuPolicy(Qt::CustomContextMenu);
    column->addWidget(listboxSetup_, 1);

    setTabOrder(checkBoxHighlight_, checkBoxAlert_);
    setTabOrder(checkBoxAlert_, listboxSetup_);
    setMinimumSize(kMinimumSize, kMinimumSize);
    setMaximumSize(kMaximumSize, kMaximumSize);
    resize(kWidth, kHeight + menuBar()->sizeHint().height());

    connect(checkBoxHighlight_, &QCheckBox::toggled, this, &WindowHighlightingText::CheckBoxHighlight_Action);
    connect(checkBoxAlert_, &QCheckBox::toggled, this, &WindowHighlightingText::CheckBoxAlert_Action);
    connect(listboxSetup_, &QListWidget::itemChanged, this,
            &WindowHighlightingText::ListboxSetup_CellTextChange);
    connect(listboxSetup_, &QListWidget::customContextMenuRequested, this,
            &WindowHighlightingText::ShowContextualMenu);
    connect(canvas1_, &HighlightSwatch::doubleClicked, this, &WindowHighlightingText::Canvas1_DoubleClick);
}

void WindowHighlightingText::ListboxSetup_Open()
{
    // Words are typed straight into their rows.
    listboxSetup_->setItemDelegate(
        new KeystrokeDelegate(listboxSetup_, [this] { ShowRefusal(settings::WordTooLongText()); }));
    listboxSetup_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed);
}

}  // namespace ridod
