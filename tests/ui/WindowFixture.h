#pragma once

#include "MainWindowAccess.h"
#include "platform/ScriptedPrompts.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

// The real window, shown on the offscreen platform, with scripted dialogs and a seeded random
// source.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(prompts);
        ui = std::make_unique<MainWindowAccess>(*window);
        ui->random().seed(7);
        window->show();
        countSnapshotsFromHere();
    }

    MainWindow& w() { return *window; }
    const editor::Bitmap& texture() { return ui->texture(); }
    // Changes the texture's pixels as no gesture would, without a snapshot.
    template <class Edit> void editTexture(Edit&& edit) {
        ui->session().editTexture(std::forward<Edit>(edit));
    }
    void setPiece(editor::Bitmap piece) { ui->session().setPiece(std::move(piece)); }

    static void click(QWidget* control, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(control, button, Qt::NoModifier, QPoint(3, 3));
    }
    // As the platform delivers a double click: press, release, double-click press, release.
    static void doubleClick(QWidget* control, QPoint at = QPoint(3, 3)) {
        QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, at);
        QMouseEvent second(QEvent::MouseButtonDblClick, at, control->mapToGlobal(at),
                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &second);
        QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, at);
    }
    static void press(QWidget* control, Qt::MouseButton button, QPoint at = QPoint(3, 3)) {
        QTest::mousePress(control, button, Qt::NoModifier, at);
    }
    void typeInto(widgets::CaptionEdit* edit, const QString& text) {
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // A picture whose every pixel is one colour.
    static editor::Bitmap flat(int width, int height, editor::Rgb c) {
        return editor::Bitmap(width, height, c);
    }
    // Puts a picture into slot k (0-based), leaving its button down and the piece as it was.
    void fillSlot(int k, const editor::Bitmap& picture) {
        editor::Bitmap piece = ui->piece();
        ui->session().loadSlot(k, picture);
        setPiece(std::move(piece));
        ui->slotButton(k)->setChecked(true);
    }
    int undoSteps() const { return ui->undoRing()->count(); }
    // Snapshots recorded since the last countSnapshotsFromHere(), when no undo came between.
    void countSnapshotsFromHere() { top0 = ui->undoRing()->top(); }
    int pushes() const { return ui->snapshotsSince(top0); }

    platform::ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<MainWindowAccess> ui;
    int top0 = 0;
};
