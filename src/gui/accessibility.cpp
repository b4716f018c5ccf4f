#include "accessibility.h"

#include <utility>

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QValidator>
#include <QWidget>

#include "clicklabel.h"
#include "inputgate.h"

namespace zembrel {

namespace {

bool isDecorative(const QObject* object)
{
    // The widgets inside a decorative one (the code pane's viewport) are
    // decoration too.
    for (auto* widget = qobject_cast<const QWidget*>(object); widget;
         widget = widget->parentWidget()) {
        if (widget->property("decorative").toBool())
            return true;
        if (widget->isWindow())
            break;
    }
    return false;
}

class DecorativeInterface : public QAccessibleWidget
{
public:
    explicit DecorativeInterface(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Whitespace)
    {
    }

    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    // Nothing to press, not even a focus action.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? nullptr
                                                    : QAccessibleWidget::interface_cast(type);
    }
};

// The reels a reel window has, kept beside it.
class ReelPartsHolder : public QObject
{
    Q_OBJECT

public:
    ReelPartsHolder(QObject* parent, ReelParts parts)
        : QObject(parent), parts(std::move(parts)), told(this->parts.count + 1, false)
    {
    }

    ReelParts parts;
    QList<bool> told; // the choice assistive technology was last told, by reel
};

ReelPartsHolder* reelPartsOf(const QObject* reelWindow)
{
    return reelWindow
               ? reelWindow->findChild<ReelPartsHolder*>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
}

// One reel of a reel window: a toggle button that is checked while the reel
// is chosen, whose press clicks the middle of its band.
class ReelInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ReelInterface(ClickLabel* reelWindow, int reel) : m_window(reelWindow), m_reel(reel) {}

    bool isValid() const override { return parts() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_window ? QAccessible::queryAccessibleInterface(m_window.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name
                   ? QCoreApplication::translate("zembrel", "Reel %1").arg(m_reel)
                   : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        const ReelParts* p = parts();
        if (!p)
            return {};
        const QRect band = p->band(m_reel);
        return QRect(m_window->mapToGlobal(band.topLeft()), band.size());
    }
    // A button that stays pressed while its reel is chosen: what Qt offers
    // of a checkable button, and what a screen reader reads as "checked".
    QAccessible::Role role() const override { return QAccessible::CheckBox; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        const ReelParts* p = parts();
        state.invisible = !p || !m_window->isVisible();
        state.checkable = true;
        state.checked = p && p->chosen(m_reel);
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    // While the window takes no input, there is nothing to press.
    QStringList actionNames() const override
    {
        if (!parts() || !InputGate::admits(m_window.data()))
            return {};
        return {pressAction()};
    }
    void doAction(const QString& name) override
    {
        const ReelParts* p = parts();
        if (p && name == pressAction() && InputGate::admits(m_window.data()))
            m_window->click(p->band(m_reel).center());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const ReelParts* parts() const
    {
        const ReelPartsHolder* holder = reelPartsOf(m_window.data());
        return holder && m_reel <= holder->parts.count ? &holder->parts : nullptr;
    }

    QPointer<ClickLabel> m_window;
    int m_reel;
};

// A picture or text that answers a click: it offers the click as its one
// action, unless it is a reel window, whose reels offer theirs.
class ClickLabelInterface : public QAccessibleWidget
{
public:
    explicit ClickLabelInterface(ClickLabel* label) : QAccessibleWidget(label) {}

    ~ClickLabelInterface() override
    {
        for (QAccessibleInterface* reel : std::as_const(m_reels))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(reel));
    }

    ClickLabel* label() const { return static_cast<ClickLabel*>(widget()); }

    QAccessible::Role role() const override
    {
        if (label()->property("link").toBool())
            return QAccessible::Link;
        return label()->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
    }

    QString text(QAccessible::Text t) const override
    {
        // A label without a name of its own is read as what it shows.
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = label()->text();
        return text;
    }

    int childCount() const override
    {
        const ReelPartsHolder* holder = reelPartsOf(label());
        return holder ? holder->parts.count : QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override
    {
        const ReelPartsHolder* holder = reelPartsOf(label());
        if (!holder)
            return QAccessibleWidget::child(index);
        if (index < 0 || index >= holder->parts.count)
            return nullptr;
        while (m_reels.size() <= index) {
            auto* reel = new ReelInterface(label(), int(m_reels.size()) + 1);
            QAccessible::registerAccessibleInterface(reel);
            m_reels.append(reel);
        }
        return m_reels[index];
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!reelPartsOf(label()))
            return QAccessibleWidget::indexOfChild(child);
        return int(m_reels.indexOf(const_cast<QAccessibleInterface*>(child)));
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!reelPartsOf(label()))
            return QAccessibleWidget::childAt(x, y);
        for (int i = 0; i < childCount(); ++i) {
            if (QAccessibleInterface* reel = child(i); reel->rect().contains(x, y))
                return reel;
        }
        return nullptr;
    }

    QStringList actionNames() const override
    {
        if (reelPartsOf(label()) || !InputGate::admits(label()))
            return {};
        return {actionName()};
    }

    void doAction(const QString& name) override
    {
        if (!reelPartsOf(label()) && name == actionName() && InputGate::admits(label()))
            label()->click(label()->rect().center());
    }

    QString localizedActionDescription(const QString& name) const override
    {
        return name == actionName() ? label()->accessibleDescription()
                                    : QAccessibleWidget::localizedActionDescription(name);
    }

private:
    QString actionName() const
    {
        const QString named = label()->property("accessibleAction").toString();
        return named.isEmpty() ? pressAction() : named;
    }

    mutable QList<QAccessibleInterface*> m_reels; // made when first asked for, owned by Qt
};

// A push button of a window with an input gate. Qt's own presses the button
// a moment later on a timer, when the machine may have started a pull or an
// error box may have opened; this one clicks at once, through the gate, so
// that a press is judged when it arrives, as a mouse click is.
class ButtonInterface : public QAccessibleWidget
{
public:
    explicit ButtonInterface(QPushButton* button) : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        QString text;
        if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = button()->text().remove(u'&');
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        state.defaultButton = button()->isDefault();
        return state;
    }

    QStringList actionNames() const override
    {
        if (!button()->isEnabled() || !InputGate::admits(button()))
            return {};
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (!button()->isEnabled() || !InputGate::admits(button()))
            return;
        if (name == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// The text field of a window with an input gate. Assistive technology reads
// it as Qt's own field, but what it writes passes the gate, and is made what
// the field would keep (its filter and its length) before it is set: the
// field then changes once, and the change it tells is the one it holds.
class FieldInterface : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface
{
public:
    explicit FieldInterface(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    QLineEdit* field() const { return static_cast<QLineEdit*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (!InputGate::admits(field()))
            return;
        if (t == QAccessible::Value)
            changeText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = field()->isReadOnly();
        state.editable = !field()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    QStringList actionNames() const override
    {
        if (!InputGate::admits(field()))
            return {};
        return QAccessibleWidget::actionNames();
    }

    void doAction(const QString& name) override
    {
        if (InputGate::admits(field()))
            QAccessibleWidget::doAction(name);
    }

    // Reading.
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && field()->hasSelectedText()) {
            *start = field()->selectionStart();
            *end = *start + field()->selectionLength();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            field()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        return field()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(field()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QString text = field()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        // The field's caret tells where the text begins; its characters
        // follow one another from there.
        const QFontMetrics metrics(field()->font());
        const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int origin =
            caret.x() - metrics.horizontalAdvance(text.left(field()->cursorPosition()));
        const QRect box(origin + metrics.horizontalAdvance(text.left(offset)), caret.y(),
                        metrics.horizontalAdvance(text.mid(offset, 1)), caret.height());
        return QRect(field()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int end) override
    {
        field()->setCursorPosition(end);
        field()->setCursorPosition(start);
    }
    QString attributes(int offset, int* start, int* end) const override
    {
        *start = *end = offset;
        return {};
    }

    // Writing, through the gate.
    void deleteText(int start, int end) override
    {
        changeText(field()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override
    {
        changeText(field()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override
    {
        changeText(field()->text().replace(start, end - start, text));
    }

private:
    void changeText(QString text)
    {
        QLineEdit* edit = field();
        if (!InputGate::admits(edit) || edit->isReadOnly())
            return;
        int cursor = int(text.size());
        if (const QValidator* filter = edit->validator()) {
            if (filter->validate(text, cursor) == QValidator::Invalid)
                return;
        }
        if (text.size() > edit->maxLength())
            text.truncate(edit->maxLength());
        if (text != edit->text())
            edit->setText(text);
    }
};

// One thing the window said: a notification, which a screen reader reads out
// when it shows, wherever its focus is. Each keeps its own text, so that a
// reader that asks for it late still hears what was said then.
class AnnouncementInterface : public QAccessibleInterface
{
public:
    AnnouncementInterface(QWidget* window, QString text) : m_window(window), m_text(std::move(text))
    {
    }

    bool isValid() const override { return !m_window.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_window ? QAccessible::queryAccessibleInterface(m_window.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? m_text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }

private:
    QPointer<QWidget> m_window;
    QString m_text;
};

// The main window: a frame, whose last child is the latest thing it said.
class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
    ~WindowInterface() override
    {
        for (QAccessibleInterface* said : std::as_const(m_said))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(said));
    }

    QAccessibleInterface* announce(const QString& text)
    {
        // A few are kept, for a reader still busy with the ones before.
        constexpr qsizetype kept = 4;
        if (m_said.size() == kept)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(m_said.takeFirst()));
        auto* said = new AnnouncementInterface(widget(), text);
        QAccessible::registerAccessibleInterface(said);
        m_said.append(said);
        return said;
    }

    int childCount() const override
    {
        return QAccessibleWidget::childCount() + (m_said.isEmpty() ? 0 : 1);
    }
    QAccessibleInterface* child(int index) const override
    {
        if (!m_said.isEmpty() && index == QAccessibleWidget::childCount())
            return m_said.back();
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (m_said.contains(const_cast<QAccessibleInterface*>(child)))
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QList<QAccessibleInterface*> m_said; // oldest first; owned by Qt once registered
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    Q_UNUSED(className);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property("decorative").toBool())
        return new DecorativeInterface(widget);
    if (auto* label = qobject_cast<ClickLabel*>(object))
        return new ClickLabelInterface(label);
    // The window with an input gate, and the elements of it that Qt would
    // otherwise let act around the gate.
    if (!widget || !InputGate::of(widget))
        return nullptr;
    if (widget->isWindow())
        return new WindowInterface(widget);
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return new ButtonInterface(button);
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return new FieldInterface(field);
    return nullptr;
}

// Labels whose text changes are held.
QList<QPointer<QLabel>>& heldLabels()
{
    static QList<QPointer<QLabel>> held;
    return held;
}

QAccessible::UpdateHandler& nextHandler()
{
    static QAccessible::UpdateHandler next = nullptr;
    return next;
}

// Every event for assistive technology passes here first. Decoration tells
// nothing; a held label tells nothing of its text.
void filterUpdate(QAccessibleEvent* event)
{
    const QObject* object = event->object();
    if (object && isDecorative(object))
        return;
    if (object && event->type() == QAccessible::NameChanged) {
        for (const QPointer<QLabel>& held : std::as_const(heldLabels())) {
            if (held == object)
                return;
        }
    }
    // Qt sends it on its own way, or to the handler that was there before.
    QAccessible::installUpdateHandler(nextHandler());
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(filterUpdate);
}

} // namespace

void installAccessibility()
{
    // Qt keeps a factory only once, however often it is installed.
    QAccessible::installFactory(factory);
    QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(filterUpdate);
    if (previous != filterUpdate)
        nextHandler() = previous;
}

void setReelParts(ClickLabel* reelWindow, ReelParts parts)
{
    delete reelPartsOf(reelWindow);
    auto* holder = new ReelPartsHolder(reelWindow, std::move(parts));
    for (int reel = 1; reel <= holder->parts.count; ++reel)
        holder->told[reel] = holder->parts.chosen(reel);
}

void reelChoicesChanged(ClickLabel* reelWindow)
{
    ReelPartsHolder* holder = reelPartsOf(reelWindow);
    if (!holder)
        return;
    for (int reel = 1; reel <= holder->parts.count; ++reel) {
        const bool chosen = holder->parts.chosen(reel);
        if (chosen == holder->told[reel])
            continue;
        holder->told[reel] = chosen;
        if (!QAccessible::isActive())
            continue;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(reelWindow);
        if (QAccessibleInterface* part = window ? window->child(reel - 1) : nullptr) {
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent event(part, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void holdTextChanges(QLabel* label)
{
    if (!heldLabels().contains(label))
        heldLabels().append(label);
}

void releaseTextChanges(QLabel* label)
{
    if (heldLabels().removeAll(label) == 0)
        return;
    QAccessibleEvent event(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void announce(QWidget* window, const QString& text)
{
    auto* frame = dynamic_cast<WindowInterface*>(QAccessible::queryAccessibleInterface(window));
    if (!frame)
        return;
    QAccessibleInterface* said = frame->announce(text);
    QAccessibleEvent shown(said, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void noteOnField(QLineEdit* field, const QString& note)
{
    // The field's own description comes back with the next change of its
    // text, unless that change is the one the note is about: the note stays
    // for the rest of the event that brought it.
    static const char plainKey[] = "zembrelPlainDescription";
    static const char freshKey[] = "zembrelNoteFresh";
    if (!field->property(plainKey).isValid()) {
        field->setProperty(plainKey, field->accessibleDescription());
        QObject::connect(field, &QLineEdit::textChanged, field, [field] {
            if (!field->property(freshKey).toBool())
                field->setAccessibleDescription(field->property(plainKey).toString());
        });
    }
    field->setProperty(freshKey, true);
    QTimer::singleShot(0, field, [field] { field->setProperty(freshKey, false); });

    const QString plain = field->property(plainKey).toString();
    QString noted = plain;
    if (!noted.isEmpty() && !noted.back().isPunct())
        noted += u'.';
    noted = noted.isEmpty() ? note : noted + u' ' + note;
    if (field->accessibleDescription() == noted) {
        // Told again: the same character can be refused twice in a row.
        QAccessibleEvent event(field, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    } else {
        field->setAccessibleDescription(noted);
    }
}

} // namespace zembrel

#include "accessibility.moc"
