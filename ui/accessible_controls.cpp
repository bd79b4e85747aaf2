#include "ui/accessible_controls.h"

#include "ui/proportional_image.h"
#include "ui/updown_spinner.h"

#include <QAccessibleWidget>
#include <QLineEdit>  // the spinner's buddy

namespace kestran {

namespace {

class AccessibleSpinner : public QAccessibleWidget {
 public:
  explicit AccessibleSpinner(UpDownSpinner *spinner)
      : QAccessibleWidget(spinner, QAccessible::SpinBox) {}

  QStringList actionNames() const override {
    return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString &name) override {
    auto *spinner = static_cast<UpDownSpinner *>(widget());
    if (name == increaseAction())
      spinner->step(UpDownSpinner::Button::Up);
    else if (name == decreaseAction())
      spinner->step(UpDownSpinner::Button::Down);
    else
      QAccessibleWidget::doAction(name);
  }
};

class AccessibleImage : public QAccessibleWidget {
 public:
  explicit AccessibleImage(ProportionalImage *image)
      : QAccessibleWidget(image, QAccessible::Graphic) {}

  QAccessible::Role role() const override {
    return image()->isLink() ? QAccessible::Link : QAccessible::Graphic;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = image()->isLink();
    return state;
  }

  QStringList actionNames() const override {
    return image()->isLink() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
  }

  void doAction(const QString &name) override {
    if (name == pressAction() && image()->isLink())
      emit image()->linkActivated();
    else
      QAccessibleWidget::doAction(name);
  }

 private:
  ProportionalImage *image() const { return static_cast<ProportionalImage *>(widget()); }
};

QAccessibleInterface *createAccessibleControl(const QString &className, QObject *object) {
  if (!object || !object->isWidgetType()) return nullptr;
  // The editor's window is a plain QWidget, which Qt presents as a filler; a
  // screen reader announces a window by its title only when it is a window.
  if (className == QLatin1String("TForm1"))
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
  if (className == QLatin1String("kestran::UpDownSpinner"))
    return new AccessibleSpinner(static_cast<UpDownSpinner *>(object));
  if (className == QLatin1String("kestran::ProportionalImage"))
    return new AccessibleImage(static_cast<ProportionalImage *>(object));
  return nullptr;
}

}  // namespace

void installAccessibleControls() {
  static const bool installed = [] {
    QAccessible::installFactory(createAccessibleControl);
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace kestran
