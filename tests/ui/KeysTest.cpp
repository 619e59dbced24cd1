/*
 * Drives the window's keyboard shortcuts and checks each one against state read from outside the
 * window. KeysTest takes one KeyCase per instance. SetUp paints a 10×10 corner of the texture,
 * records a snapshot, then runs the case's prepare step. state() samples prompt counters, toggle
 * buttons, the undo ring, the texture and the clipboard into a WindowState. A test compares that
 * state before and after a single key press. The plain fixture tests cover focus in the size and
 * step fields, Escape during a fill, tooltips, captions and the uniqueness of key bindings.
 */
#include "WindowFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QTimer>

#include <set>

// What a key may change, read from the outside.
struct WindowState {
    // Counts of open and save requests seen by the prompts, so a key that opens a dialog shows up
    // as the old count plus one.
    std::size_t opens;
    std::size_t saves;
    bool helpDown;
    bool parquetDown;
    bool parquetShown;
    bool fillDown;
    // Top and count of the undo ring; a change of top means a snapshot was pushed (CtrlShiftV
    // expects one, Escape expects none).
    int ringTop;
    int ringCount;
    editor::Bitmap texture;
    // False when the clipboard has no mime data at all. SetUp puts text on the clipboard, so this
    // starts false in every case.
    bool clipboardHasPicture;
    // The defaulted equality compares every field, the texture included, which lets one EXPECT_EQ
    // prove that a key changed nothing.
    bool operator==(const WindowState&) const = default;
};

// name becomes the test's suffix; prepare runs at the end of SetUp, after the snapshot; check
// receives the states taken around one key press.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::function<void(MainWindowAccess&)> prepare;
    std::function<void(const WindowState& before, const WindowState& after)> check;
};

class KeysTest : public WindowTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    // The order matters: the clipboard text comes first, the painted corner is snapshotted before
    // prepare runs, and prepare's clicks therefore build on that snapshot.
    void SetUp() override {
        WindowTest::SetUp();
        QGuiApplication::clipboard()->setText(QStringLiteral("kein Bild"));
        editTexture([](editor::Bitmap& t) {
            // Paints the colour 0x0000FF at the origin; the undo and redo cases read pixel (0, 0)
            // to tell this state from a cleared white texture.
            t.setBrushColor(0x0000FF);
            t.fillRect({0, 0, 10, 10});
        });
        // Without this snapshot, undo after a clear would have no painted state to return to.
        w().recordSnapshot();
        GetParam().prepare(*ui);
    }
    WindowState state() const {
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        return {prompts.openRequests.size(),
                prompts.saveRequests.size(),
                ui->toggle("helpButton")->isDown(),
                ui->toggle("parquetButton")->isDown(),
                ui->image("parquetImage")->isVisible(),
                ui->toggle("randomFillButton")->isDown(),
                ui->undoRing()->top(),
                ui->undoRing()->count(),
                ui->texture(),
                clip != nullptr && clip->hasImage()};
    }
    // Sends only a KeyPress with no release. sendEvent delivers it synchronously, so state() read
    // right afterwards already reflects the handler.
    void sendKey(QWidget* to) {
        QKeyEvent press(QEvent::KeyPress, GetParam().key, GetParam().modifiers);
        QApplication::sendEvent(to, &press);
    }
};

// The key goes to the window itself, not to a focused child, so this tests the window's own
// handling.
TEST_P(KeysTest, RunsItsButtonsOperation) {
    const WindowState before = state();
    sendKey(window.get());
    GetParam().check(before, state());
}

// Whatever an editor or the help viewer leaves unused bubbles up to the window, which must
// leave it alone (under X11 Qt's line edit passes Ctrl+Y on).
TEST_P(KeysTest, DoesNothingWhileAnEditorHasTheFocus) {
    // Clicking a panel opens its CaptionEdit. The key is still sent to the window, standing in for
    // what the edit leaves unused. Hiding the edit afterwards lets the next panel start with no
    // field open.
    for (const char* editor : {"formatPanel", "stepPanel"}) {
        click(ui->panel(editor));
        QWidget* focused = window->focusWidget();
        ASSERT_TRUE(qobject_cast<widgets::CaptionEdit*>(focused)) << editor;
        const WindowState before = state();
        sendKey(window.get());
        EXPECT_EQ(state(), before) << editor;
        focused->hide();
    }
    // The help viewer gets the same check once it is shown and holds the focus.
    ui->helpViewer()->show();
    ui->helpViewer()->setFocus();
    const WindowState before = state();
    sendKey(window.get());
    EXPECT_EQ(state(), before) << "help viewer";
}

// The last argument names each instance after KeyCase::name, so the names must stay unique valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Window, KeysTest,
    ::testing::Values(KeyCase{"CtrlZ", Qt::Key_Z, Qt::ControlModifier,
                              [](MainWindowAccess& ui) {
                                  // The clear turns pixel (0, 0) white; Ctrl+Z must bring back the
                                  // painted 0x0000FF.
                                  QTest::mouseClick(ui.button("clearButton"), Qt::LeftButton);
                              },
                              [](const WindowState& b, const WindowState& a) {
                                  EXPECT_EQ(b.texture.pixel(0, 0), editor::white);
                                  EXPECT_EQ(a.texture.pixel(0, 0), 0x0000FFu);
                              }},
                      KeyCase{"CtrlY", Qt::Key_Y, Qt::ControlModifier,
                              [](MainWindowAccess& ui) {
                                  // The clear and then the undo leave the painted pixel in place;
                                  // Ctrl+Y must redo the clear back to white.
                                  QTest::mouseClick(ui.button("clearButton"), Qt::LeftButton);
                                  QTest::mouseClick(ui.button("undoButton"), Qt::LeftButton);
                              },
                              [](const WindowState& b, const WindowState& a) {
                                  EXPECT_EQ(b.texture.pixel(0, 0), 0x0000FFu);
                                  EXPECT_EQ(a.texture.pixel(0, 0), editor::white);
                              }},
                      KeyCase{"CtrlO", Qt::Key_O, Qt::ControlModifier, [](MainWindowAccess&) {},
                              [](const WindowState& b, const WindowState& a) {
                                  EXPECT_EQ(a.opens, b.opens + 1);
                              }},
                      KeyCase{"CtrlS", Qt::Key_S, Qt::ControlModifier, [](MainWindowAccess&) {},
                              [](const WindowState& b, const WindowState& a) {
                                  EXPECT_EQ(a.saves, b.saves + 1);
                              }},
                      KeyCase{"CtrlShiftC", Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier,
                              [](MainWindowAccess&) {},
                              [](const WindowState&, const WindowState& a) {
                                  // ASSERT_TRUE only returns from this lambda, so the size and
                                  // pixel checks are skipped when no picture was copied.
                                  ASSERT_TRUE(a.clipboardHasPicture);
                                  const QImage copied = QGuiApplication::clipboard()->image();
                                  EXPECT_EQ(copied.size(), QSize(256, 256));
                                  // The alpha is masked off. The expected 0xFF0000 differs from
                                  // the painted 0x0000FF, so this pins the channel order of the
                                  // copied image.
                                  EXPECT_EQ(copied.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
                              }},
                      KeyCase{"CtrlShiftV", Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier,
                              [](MainWindowAccess&) {
                                  // A 40×30 picture makes the paste visible both in the texture's
                                  // size and in its colour.
                                  QImage green(40, 30, QImage::Format_RGB32);
                                  green.fill(QColor(0, 255, 0));
                                  QGuiApplication::clipboard()->setImage(green);
                              },
                              [](const WindowState& b, const WindowState& a) {
                                  EXPECT_EQ(a.texture, editor::Bitmap(40, 30, 0x00FF00));
                                  EXPECT_NE(a.ringTop, b.ringTop);
                              }},
                      KeyCase{"F1", Qt::Key_F1, Qt::NoModifier, [](MainWindowAccess&) {},
                              [](const WindowState& b, const WindowState& a) {
                                  EXPECT_TRUE(a.helpDown && !b.helpDown);
                              }},
                      KeyCase{"F1Again", Qt::Key_F1, Qt::NoModifier,
                              [](MainWindowAccess& ui) {
                                  // Pressing the help button first means F1 must release it rather
                                  // than press it.
                                  QTest::mouseClick(ui.toggle("helpButton"), Qt::LeftButton);
                              },
                              [](const WindowState& b, const WindowState& a) {
                                  EXPECT_TRUE(b.helpDown && !a.helpDown);
                              }},
                      KeyCase{"F5", Qt::Key_F5, Qt::NoModifier, [](MainWindowAccess&) {},
                              [](const WindowState&, const WindowState& a) {
                                  EXPECT_TRUE(a.parquetDown && a.parquetShown);
                              }},
                      KeyCase{"F5Again", Qt::Key_F5, Qt::NoModifier,
                              [](MainWindowAccess& ui) {
                                  // Shows the preview first; F5 must both release the toggle and
                                  // hide the image.
                                  QTest::mouseClick(ui.toggle("parquetButton"), Qt::LeftButton);
                              },
                              [](const WindowState& b, const WindowState& a) {
                                  EXPECT_TRUE(b.parquetShown);
                                  EXPECT_FALSE(a.parquetDown || a.parquetShown);
                              }},
                      KeyCase{"Escape", Qt::Key_Escape, Qt::NoModifier,
                              [](MainWindowAccess& ui) {
                                  // Marks the fill as running without starting one; Escape must
                                  // release the button and push no snapshot.
                                  ui.toggle("randomFillButton")->setDown(true);
                              },
                              [](const WindowState& b, const WindowState& a) {
                                  EXPECT_TRUE(b.fillDown && !a.fillDown);
                                  EXPECT_EQ(a.ringTop, b.ringTop);
                              }}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The clear pushes a 256x256 snapshot and the typed size changes the caption to 100x100. Ctrl+Z
// then undoing the resize proves the window's keys act again.
TEST_F(WindowTest, KeysWorkAgainOnceTheEditorIsClosed) {
    click(ui->button("clearButton"));
    click(ui->panel("formatPanel"));
    typeInto(ui->editor("formatEditor"), "100");
    ASSERT_EQ(ui->panel("formatPanel")->caption(), "100x100");
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "256x256");
}

TEST_F(WindowTest, EscapeEndsARunningFill) {
    fillSlot(0, flat(5, 5, editor::black));
    bool endedByEscape = false;
    // The click starts the fill and only returns once it ends, so both timers fire while it runs.
    // The 50 ms timer presses Escape and records whether the button came up.
    QTimer::singleShot(50, window.get(), [&] {
        QTest::keyClick(window.get(), Qt::Key_Escape);
        endedByEscape = !ui->toggle("randomFillButton")->isDown();
    });
    // Should Escape fail, the fill would run for ever: end it the other way.
    QTimer::singleShot(5000, window.get(), [&] { ui->toggle("randomFillButton")->setDown(false); });
    click(ui->toggle("randomFillButton"));
    EXPECT_TRUE(endedByEscape);
    // The whole fill counts as a single snapshot.
    EXPECT_EQ(pushes(), 1);
}

TEST_F(WindowTest, EveryControlHasAGermanToolTip) {
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        // Skips unnamed widgets, Qt-internal children and the listed picture and display widgets;
        // every other named control needs a tooltip.
        if (name.isEmpty() || name.startsWith("qt_") || name.startsWith("slotImage") ||
            name == "pieceImage" || name == "helpViewer" || name == "infoPanel" ||
            name == "infoLabel" || name == "display" || name == "column") {
            continue;
        }
        EXPECT_FALSE(control->toolTip().isEmpty()) << name.toStdString();
    }
    EXPECT_TRUE(ui->slotButton(0)->toolTip().contains(
        "Doppelklick: Bild laden · Rechtsklick: aus der Zwischenablage"));
    EXPECT_TRUE(ui->panel("formatPanel")->toolTip().contains("Rechtsklick"));
    EXPECT_TRUE(ui->panel("stepPanel")->toolTip().contains("Rechtsklick"));
    EXPECT_TRUE(ui->button("saveButton")->toolTip().contains("Strg+S"));
}

// Captions and keys come from the action table: each column button shows its caption, and no key
// is bound twice, where the second binding would never run.
TEST_F(WindowTest, ColumnShowsItsCaptionsAndEveryKeyIsBoundOnce) {
    const std::pair<const char*, const char*> captions[] = {
        {"loadTextureButton", "Textur laden"},
        {"mirrorToggle", "Spiegeln"},
        {"rotateToggle", "Drehen"},
        {"seamlessToggle", "Nahtlose Textur"},
        {"copyMode", "Kopie"},
        {"darkerMode", "Dunkel"},
        {"lighterMode", "Hell"},
        {"baseColorButton", "Grundfarbe"},
        {"clearButton", "Textur löschen"},
        {"stepButton", "Schritte"},
        {"randomFillButton", "Zufällige Füllung"},
        {"freeFillButton", "Freiflächen füllen"},
        {"remainingFillButton", "Restflächen füllen"},
        {"undoButton", "zurück"},
        {"redoButton", "vorwärts"},
        {"parquetButton", "Parkett-Anzeige"},
        {"copyButton", "Zwischenablage"},
        {"saveButton", "Textur speichern"},
        {"infoButton", "i"},
        {"helpButton", "Hilfe"},
        {"endButton", "Ende"}};
    for (const auto& [name, caption] : captions) {
        EXPECT_EQ(ui->panel(name)->caption(), QString::fromUtf8(caption)) << name;
    }
    // Slot buttons are captioned from 1, so index 9 shows "10".
    EXPECT_EQ(ui->slotButton(9)->caption(), "10");

    // Each binding is keyed by key and modifier bits. emplace reports false on a repeat, and the
    // message prints the repeated sequence as text.
    std::set<std::pair<int, int>> keys;
    for (const Action& row : ui->actions()) {
        for (const Trigger& trigger : row.triggers) {
            if (const Key* key = std::get_if<Key>(&trigger.on)) {
                EXPECT_TRUE(keys.emplace(key->key, key->modifiers.toInt()).second)
                    << QKeySequence(key->key | key->modifiers).toString().toStdString();
            }
        }
    }
}

// A click in the button column leaves the keyboard focus in an open size or step field: the
// window's keys stay off while it is open, and its own keys still reach it.
TEST_F(WindowTest, AClickInTheColumnLeavesTheFocusInAnOpenField) {
    click(ui->panel("formatPanel"));
    // The texture is given a size other than 50 so that Enter visibly resizes it in the loop.
    typeInto(ui->editor("formatEditor"), "300x200");
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Strg+Z", Qt::Key_Z, Qt::ControlModifier},
                {"Strg+S", Qt::Key_S, Qt::ControlModifier},
                {"F5", Qt::Key_F5, Qt::NoModifier},
                {"Escape", Qt::Key_Escape, Qt::NoModifier},
                {"Enter", Qt::Key_Return, Qt::NoModifier}};
    // QTest::keyClick delivers to the widget passed in, so the focused widget is targeted the way
    // a real key press would be, falling back to the window.
    const auto target = [this] {
        QWidget* focused = window->focusWidget();
        return focused ? focused : window.get();
    };
    for (const char* field : {"formatPanel", "stepPanel"}) {
        for (QWidget* control : std::initializer_list<QWidget*>{
                 ui->toggle("copyMode"), ui->slotButton(0), ui->button("infoButton")}) {
            for (const auto& key : keys) {
                const std::string where = std::string(field) + ", " +
                                          control->objectName().toStdString() + ", " + key.name;
                click(ui->panel(field));
                auto* editor = qobject_cast<widgets::CaptionEdit*>(window->focusWidget());
                ASSERT_TRUE(editor) << where;
                // Changes the field's text without committing it.
                editor->setText(QStringLiteral("50"));
                // A click in the column must not take the focus away from the open field.
                click(control);
                // The texture and the undo top are kept so the check can show the key pushed
                // nothing.
                const editor::Bitmap texture = ui->texture();
                const int top = ui->undoRing()->top();
                QTest::keyClick(target(), key.key, key.modifiers);
                // Neither Ctrl+S nor F5 may reach the window while the field is open.
                EXPECT_TRUE(prompts.saveRequests.empty()) << where;
                EXPECT_FALSE(ui->toggle("parquetButton")->isDown()) << where;
                if (key.key != Qt::Key_Return) {
                    // Enter is the field's own: the size field resizes with it.
                    EXPECT_EQ(ui->texture(), texture) << where;
                    EXPECT_EQ(ui->undoRing()->top(), top) << where;
                }
                // Enter commits "50": the size field becomes 50x50 and the step field 50.
                // Reopening the size field and typing 300x200 restores the size for the next
                // round.
                if (key.key == Qt::Key_Return) {
                    EXPECT_FALSE(editor->isVisible()) << where;
                    EXPECT_EQ(ui->panel(field)->caption(),
                              field == std::string("formatPanel") ? "50x50" : "50")
                        << where;
                    click(ui->panel("formatPanel"));
                    typeInto(ui->editor("formatEditor"), "300x200");
                } else {
                    // Escape closes the field and the other keys leave it open. Hiding it means
                    // the next round opens it fresh.
                    EXPECT_EQ(editor->isVisible(), key.key != Qt::Key_Escape) << where;
                    EXPECT_EQ(window->focusWidget(), editor) << where;
                    editor->hide();
                }
            }
        }
    }
}
