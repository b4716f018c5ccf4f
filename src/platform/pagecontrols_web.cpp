#include "pagecontrols.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <emscripten.h>
#include <emscripten/bind.h>

// The page's #controls (index.html) holds one element per control, made once and
// then kept up: a button (kind 1), a button that stays pressed (2), a link (3), the
// field (4), or a line of text (0). Text goes in as text, never as markup.
// clang-format off
EM_JS(void, zembrel_page_control, (int index, int kind, const char* nameText, const char* valueText,
                                   int x, int y, int width, int height, int pressed, int shown), {
    const list = document.getElementById("controls");
    if (!list)
        return;
    const id = "control-" + index;
    let element = document.getElementById(id);
    if (!element) {
        const tags = ["p", "button", "button", "a", "input"];
        element = document.createElement(tags[kind]);
        element.id = id;
        if (kind === 1 || kind === 2)
            element.type = "button";
        if (kind === 3)
            element.href = "";
        if (kind === 4) {
            element.type = "text";
            element.autocomplete = "off";
            element.spellcheck = false;
            element.addEventListener("input", () => Module["zembrelControlTyped"](index, element.value));
        } else if (kind !== 0) {
            element.addEventListener("click", (event) => {
                event.preventDefault();
                Module["zembrelControlActed"](index);
            });
        }
        list.append(element);
    }
    const name = UTF8ToString(nameText);
    const value = UTF8ToString(valueText);
    if (kind === 4) {
        element.setAttribute("aria-label", name);
        // Not while the user types into it: what the field kept of the typing comes
        // back through zembrel_field_kept.
        if (element.value !== value && document.activeElement !== element)
            element.value = value;
    } else {
        const text = kind === 0 && value !== "" ? name + ": " + value : name;
        if (element.textContent !== text)
            element.textContent = text;
    }
    if (kind === 2)
        element.setAttribute("aria-pressed", pressed ? "true" : "false");
    element.hidden = !shown;
    Object.assign(element.style, { left: x + "px", top: y + "px", width: width + "px", height: height + "px" });
});

// What the field kept of a text typed into its element goes back into the element
// (a character the reels cannot show is left out), unless the user has typed on since.
EM_JS(void, zembrel_field_kept, (int index, const char* typedText, const char* keptText), {
    const element = document.getElementById("control-" + index);
    const typed = UTF8ToString(typedText);
    const kept = UTF8ToString(keptText);
    if (element && element.value === typed && typed !== kept)
        element.value = kept;
});

// Qt keeps Tab to itself, to move among the window's own widgets, and so a user of
// the keyboard alone would never leave the window for the page's controls. Tab in
// the window, or in the element Qt types through (which Qt puts after them), goes
// to the first of the controls, and Shift+Tab to the last; among them the page
// moves the focus, and on from the last into the window. While the About window
// or an error box is open, Tab leaves the keyboard where it is, as on the desktop,
// where each has one button to have it: Qt's page platforms otherwise let it out
// of the dialog, or lose the button's next Space.
EM_JS(void, zembrel_let_tab_leave_window, (), {
    document.addEventListener("keydown", (event) => {
        const list = document.getElementById("controls");
        if (event.key !== "Tab" || event.ctrlKey || event.altKey || event.metaKey || !list ||
            list.contains(event.target))
            return;
        const reachable = Array.from(list.children).filter((element) => !element.hidden && element.tabIndex >= 0);
        if (reachable.length === 0)
            return;
        event.preventDefault();
        event.stopPropagation(); // before Qt sees it
        if (!Module["zembrelDialogOpen"]())
            reachable[event.shiftKey ? reachable.length - 1 : 0].focus();
    }, true);
});

// Qt 6.8 offers a button of its own in each window that turns on its bridge to the
// page's accessibility tree, which names no field or reel and acts on buttons only:
// the page's controls stand for the window instead, so the button is kept out of
// reach (and left in place, where Qt removes it).
EM_JS(void, zembrel_hide_qt_bridge, (), {
    const windows = document.getElementById("qt-shadow-container");
    if (!windows || !windows.shadowRoot)
        return;
    for (const button of windows.shadowRoot.querySelectorAll(".hidden-visually-read-by-screen-reader"))
        button.hidden = true;
});
// clang-format on

namespace zembrel {

namespace {

enum Kind
{
    Text,
    Button,
    Toggle,
    Link,
    Field
};

// The window's controls in the page, kept up while the window lives.
class PageControls : public QObject
{
public:
    explicit PageControls(QWidget* window) : QObject(window), m_window(window)
    {
        m_later.setSingleShot(true);
        m_later.setInterval(100);
        connect(&m_later, &QTimer::timeout, this, [this] { refresh(); });
        watch(window);
        refresh();
        zembrel_let_tab_leave_window();
        current() = this;
    }

    ~PageControls() override { current() = nullptr; }

    // The one window whose controls the page has.
    static PageControls*& current()
    {
        static PageControls* controls = nullptr;
        return controls;
    }

    QAccessibleInterface* control(int index) const
    {
        if (index < 0 || index >= int(m_controls.size()))
            return nullptr;
        return QAccessible::accessibleInterface(m_controls[size_t(index)]);
    }

    void later()
    {
        if (!m_later.isActive())
            m_later.start();
    }

protected:
    // What moves, shows, hides or redraws a control may change what it says.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (auto* widget = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                watch(widget);
            later();
            break;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::EnabledChange:
            later();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch(QWidget* widget)
    {
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    // What the page makes of a control, or nothing when it is none the page offers.
    static std::optional<Kind> kindOf(QAccessibleInterface* control)
    {
        const QAccessible::Role role = control->role();
        if (role == QAccessible::EditableText)
            return Field;
        const bool acts =
            control->actionInterface() && !control->actionInterface()->actionNames().isEmpty();
        if (role == QAccessible::Link)
            return Link;
        if (role == QAccessible::CheckBox)
            return Toggle;
        if (acts || role == QAccessible::Button)
            return Button;
        if (role == QAccessible::StaticText && !control->text(QAccessible::Name).isEmpty())
            return Text;
        return std::nullopt;
    }

    void gather(QAccessibleInterface* control, std::vector<QAccessible::Id>& found)
    {
        if (kindOf(control))
            found.push_back(QAccessible::uniqueId(control));
        for (int i = 0; i < control->childCount(); ++i) {
            if (QAccessibleInterface* child = control->child(i))
                gather(child, found);
        }
    }

    void refresh()
    {
        if (!m_window)
            return;
        zembrel_hide_qt_bridge();
        std::vector<QAccessible::Id> found;
        if (QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_window))
            gather(window, found);
        // Each control keeps its place in the list, and so its element.
        for (QAccessible::Id id : found) {
            if (std::find(m_controls.begin(), m_controls.end(), id) == m_controls.end())
                m_controls.push_back(id);
        }
        for (size_t index = 0; index < m_controls.size(); ++index) {
            QAccessibleInterface* control = QAccessible::accessibleInterface(m_controls[index]);
            if (!control || !control->isValid())
                continue;
            const std::optional<Kind> kind = kindOf(control);
            if (!kind)
                continue;
            const QAccessible::State state = control->state();
            const bool shown =
                !state.invisible && m_window->isVisible() &&
                std::find(found.begin(), found.end(), m_controls[index]) != found.end();
            // The screen's origin is the page's.
            const QRect place = control->rect();
            QString name = control->text(QAccessible::Name);
            QString value = control->text(QAccessible::Value);
            if (name.isEmpty())
                name = control->text(QAccessible::Description);
            // A label named for what it shows (a score) is read with what it shows.
            if (const auto* label = qobject_cast<const QLabel*>(control->object());
                label && *kind == Text && label->text() != name)
                value = label->text();
            zembrel_page_control(int(index), int(*kind), name.toUtf8().constData(),
                                 value.toUtf8().constData(), place.x(), place.y(), place.width(),
                                 place.height(), state.checked ? 1 : 0, shown ? 1 : 0);
        }
    }

    QPointer<QWidget> m_window;
    std::vector<QAccessible::Id> m_controls;
    QTimer m_later;
};

QAccessibleInterface* controlAt(int index)
{
    PageControls* controls = PageControls::current();
    return controls ? controls->control(index) : nullptr;
}

// The page calls these when its element for a control is acted on or typed into;
// the program answers at its next turn, as it would a click.
void controlActed(int index)
{
    QTimer::singleShot(0, [index] {
        QAccessibleInterface* control = controlAt(index);
        QAccessibleActionInterface* actions = control ? control->actionInterface() : nullptr;
        if (actions && !actions->actionNames().isEmpty())
            actions->doAction(actions->actionNames().constFirst());
    });
}

void controlTyped(int index, const std::string& text)
{
    const QString typed = QString::fromStdString(text);
    QTimer::singleShot(0, [index, typed] {
        if (QAccessibleInterface* control = controlAt(index)) {
            control->setText(QAccessible::Value, typed);
            zembrel_field_kept(index, typed.toUtf8().constData(),
                               control->text(QAccessible::Value).toUtf8().constData());
            PageControls::current()->later();
        }
    });
}

// Whether the About window or an error box is open, and so keeps Tab.
bool dialogOpen()
{
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace

void offerControlsToPage(QWidget* window)
{
    new PageControls(window);
}

} // namespace zembrel

EMSCRIPTEN_BINDINGS(zembrel_pagecontrols)
{
    emscripten::function("zembrelControlActed", &zembrel::controlActed);
    emscripten::function("zembrelControlTyped", &zembrel::controlTyped);
    emscripten::function("zembrelDialogOpen", &zembrel::dialogOpen);
}
