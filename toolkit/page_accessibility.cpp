#include "toolkit/page_accessibility.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/val.h>

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <string>
#include <vector>

namespace {

// One accessible object as the page shows it: `tag` the element standing for it, with the ARIA
// `role` (empty: the element's own), `name`, `description`, `value` (a field's text), `focused`,
// and its `children` in the order of the object's.
struct PageAccessible {
    QString tag;
    QString role;
    QString name;
    QString description;
    QString value;
    bool focused = false;
    std::vector<PageAccessible> children;
};

// The element for each role the form and its boxes show; any other gives none.
bool ElementFor(const QAccessibleInterface& object, PageAccessible& node) {
    switch (object.role()) {
        case QAccessible::Window:
            node.tag = "div", node.role = "region";
            return true;
        case QAccessible::Dialog:
            node.tag = "div", node.role = "dialog";
            return true;
        case QAccessible::AlertMessage:
            node.tag = "div", node.role = "alertdialog";
            return true;
        case QAccessible::PushButton:
            node.tag = "button";
            return true;
        case QAccessible::EditableText:
            if (object.state().multiLine)
                node.tag = "div", node.role = "textbox";
            else
                node.tag = "input";
            return true;
        case QAccessible::StaticText:
            node.tag = "label";
            return true;
        case QAccessible::Client:
        case QAccessible::Graphic:
            node.tag = "div", node.role = "img";
            return true;
        default:
            return false;
    }
}

// `object` and what it holds as the page shows them into `into`: an object the page has no
// element for (a layout's pane, a scroll area's viewport) gives its children to its parent;
// invisible objects and scroll bars are left out.
void Collect(QAccessibleInterface& object, std::vector<PageAccessible>& into) {
    if (object.state().invisible || object.role() == QAccessible::ScrollBar) return;
    PageAccessible node;
    const bool shown = ElementFor(object, node);
    std::vector<PageAccessible>& children = shown ? node.children : into;
    for (int index = 0; index < object.childCount(); ++index) {
        if (QAccessibleInterface* child = object.child(index)) Collect(*child, children);
    }
    if (!shown) return;
    node.name = object.text(QAccessible::Name);
    node.description = object.text(QAccessible::Description);
    if (object.role() == QAccessible::EditableText) {
        const QAccessibleTextInterface* text = object.textInterface();
        node.value = text ? text->text(0, text->characterCount()) : object.text(QAccessible::Value);
    }
    node.focused = object.state().focused;
    into.push_back(std::move(node));
}

using emscripten::val;

constexpr char kIdPrefix[] = "qt-accessible-";

// The canvas Qt draws its first screen on: the container the page gave it, or the canvas Qt
// made inside that.
val ScreenCanvas() {
    const val containers = val::module_property("qtContainerElements");
    if (containers.isUndefined() || containers["length"].as<int>() == 0) return val::undefined();
    const val container = containers[0];
    if (container["tagName"].as<std::string>() == "CANVAS") return container;
    return container.call<val>("querySelector", std::string("canvas"));
}

val ElementOf(const PageAccessible& node, int& next, std::string& focusedId) {
    val element = val::global("document").call<val>("createElement", node.tag.toStdString());
    const std::string id = kIdPrefix + std::to_string(next++);
    element.set("id", id);
    if (!node.role.isEmpty())
        element.call<void>("setAttribute", std::string("role"), node.role.toStdString());
    element.call<void>("setAttribute", std::string("aria-label"), node.name.toStdString());
    if (!node.description.isEmpty())
        element.call<void>("setAttribute", std::string("aria-description"),
                           node.description.toStdString());
    if (node.tag == "input") {
        element.set("type", std::string("text"));
        element.set("value", node.value.toStdString());
    } else if (node.role == "textbox") {
        element.call<void>("setAttribute", std::string("aria-readonly"), std::string("true"));
        element.call<void>("setAttribute", std::string("aria-multiline"), std::string("true"));
        element.set("textContent", node.value.toStdString());
    }
    // Reached through the canvas, which keeps the keyboard, not by the page's own Tab.
    element.set("tabIndex", -1);
    if (node.focused) focusedId = id;
    for (const PageAccessible& child : node.children)
        element.call<void>("appendChild", ElementOf(child, next, focusedId));
    return element;
}

void Mirror() {
    val canvas = ScreenCanvas();
    if (canvas.isUndefined() || canvas.isNull()) return;
    std::vector<val> elements;
    int next = 0;
    std::string focusedId;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowType() == Qt::ToolTip) continue;
        QAccessibleInterface* object = QAccessible::queryAccessibleInterface(window);
        if (object == nullptr) continue;
        std::vector<PageAccessible> nodes;
        Collect(*object, nodes);
        for (const PageAccessible& node : nodes)
            elements.push_back(ElementOf(node, next, focusedId));
    }
    canvas.set("textContent", std::string());
    for (const val& element : elements) canvas.call<void>("appendChild", element);
    // The canvas holds the keyboard; the object that has Qt's focus is its active descendant,
    // which the browser follows in an application's element.
    canvas.call<void>("setAttribute", std::string("role"), std::string("application"));
    if (focusedId.empty())
        canvas.call<void>("removeAttribute", std::string("aria-activedescendant"));
    else
        canvas.call<void>("setAttribute", std::string("aria-activedescendant"), focusedId);
}

// Mirrors once the events that may have changed the windows are handled, at most once a turn.
class MirrorScheduler : public QObject {
  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::FocusIn:
            case QEvent::KeyRelease:
            case QEvent::MouseButtonRelease:
            case QEvent::InputMethod:
            case QEvent::WindowActivate:
                Schedule();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void Schedule() {
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                pending_ = false;
                Mirror();
            },
            Qt::QueuedConnection);
    }

    bool pending_ = false;
};

}  // namespace

void MirrorAccessiblesOnPage() {
    auto* scheduler = new MirrorScheduler;
    scheduler->setParent(qApp);
    qApp->installEventFilter(scheduler);
    Mirror();
}

#else

void MirrorAccessiblesOnPage() {}

#endif
