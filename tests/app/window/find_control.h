#pragma once
// Finding a window's controls by their object names, as the tests drive them.

#include <QLatin1String>
#include <QWidget>
#include <QtGlobal>

namespace vq::window {

/// The control named name inside in. A missing control ends the run at once: every later
/// step of the test would fail on it with a less telling message.
template <typename T>
T* FindControl(QWidget& in, const char* name) {
  T* control = in.findChild<T*>(QLatin1String(name));
  if (control == nullptr) qFatal("no control %s", name);
  return control;
}

}  // namespace vq::window
