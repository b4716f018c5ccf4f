#include "accessibility.h"

#include <utility>

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "clicklabel.h"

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
    QAccessible::Role role() const override { return QAccessible::Button; }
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

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (const ReelParts* p = parts(); p && name == pressAction())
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
        if (reelPartsOf(label()))
            return {};
        return {actionName()};
    }

    void doAction(const QString& name) override
    {
        if (!reelPartsOf(label()) && name == actionName())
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

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    Q_UNUSED(className);
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->property("decorative").toBool())
        return new DecorativeInterface(widget);
    if (auto* label = qobject_cast<ClickLabel*>(object))
        return new ClickLabelInterface(label);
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
