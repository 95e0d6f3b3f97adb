#pragma once
// Driving modal dialogs from a test: modal dialogs block in their own event loop, so the
// test acts on them from a timer inside that loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

// Runs Act on the next modal dialog as soon as it is shown. A dialog that Act leaves open
// is rejected after a while, so a failing test ends instead of hanging.
inline void WhenModalShown(std::function<void(QWidget*)> Act) {
  auto* timer = new QTimer(qApp);
  auto tries = std::make_shared<int>(0);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, Act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
      if (++*tries > 1000) {
        timer->stop();
        timer->deleteLater();
        ADD_FAILURE() << "no dialog was shown";
      }
      return;
    }
    timer->stop();
    timer->deleteLater();
    QPointer<QWidget> shown(modal);
    Act(modal);
    QTimer::singleShot(5000, modal, [shown] {
      if (!shown || !shown->isVisible()) return;
      ADD_FAILURE() << "the dialog was left open";
      if (auto* dialog = qobject_cast<QDialog*>(shown.data())) dialog->reject();
    });
  });
  timer->start();
}

// Widget as a T (a Qt class with its own meta-object), failing the test when it is not one.
template <typename T>
T* As(QWidget* Widget) {
  T* typed = qobject_cast<T*>(Widget);
  EXPECT_NE(typed, nullptr) << "unexpected dialog " << Widget->metaObject()->className();
  return typed;
}
