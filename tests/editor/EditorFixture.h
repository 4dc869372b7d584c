// An editor window over the screen fixture's folder (the program's) and a level folder of the
// player's own, with its questions answered and its notices recorded.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "editor/BoardView.h"
#include "editor/EditorWindow.h"
#include "tests/screens/ScreenFixture.h"

namespace tulie::editor::test {

// Rows given as 8 strings of 11 letters.
inline LevelRows RowsOf(const std::vector<std::string>& lines) {
  LevelRows rows;
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Columns; ++c) rows[r][c] = static_cast<unsigned char>(lines[r][c]);
  return rows;
}

class EditorTest : public ::tulie::test::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    if (HasFatalFailure()) return;
    window = std::make_unique<EditorWindow>(folder.path(), saveFolder.path());
    window->ask = [this](const QString& text, QMessageBox::StandardButtons) {
      questions.push_back(text);
      return answer;
    };
    window->inform = [this](const QString& text) { notices.push_back(text); };
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::setActiveWindow(window.get());  // shortcuts answer in the active window only
  }
  void TearDown() override { window.reset(); }

  static std::string Read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
  }
  // Waits for the whole proof of the board as it is now.
  bool WaitForProof(int ms = 10000) {
    return QTest::qWaitFor(
        [this] { return window->currentProof() && window->currentProof()->complete; }, ms);
  }
  QPoint CellCentre(int col, int row) const {
    return {(col - 1) * BoardView::kCell + 32, (row - 1) * BoardView::kCell + 32};
  }

  QTemporaryDir folder;      // the program folder
  QTemporaryDir saveFolder;  // the player's own level folder
  std::unique_ptr<EditorWindow> window;
  QMessageBox::StandardButton answer = QMessageBox::Cancel;
  std::vector<QString> questions;
  std::vector<QString> notices;
};

}  // namespace tulie::editor::test
