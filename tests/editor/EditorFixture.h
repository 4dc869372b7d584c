// An editor window over a private folder, with its questions answered and its notices recorded.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "editor/BoardView.h"
#include "editor/EditorWindow.h"

namespace tulie::editor::testing {

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    window = std::make_unique<EditorWindow>(folder.path());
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

  // Writes bytes as a file in the folder and returns its path.
  QString Write(const QString& name, const std::string& bytes) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return file.fileName();
  }
  static std::string Read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
  }
  // Rows given as 8 strings of 11 letters.
  static std::string Level(const std::vector<std::string>& rows) {
    std::string bytes;
    for (const std::string& row : rows) bytes += row + "\r\n";
    return bytes;
  }
  // Waits for the proof of the board as it is now.
  bool WaitForProof(int ms = 10000) {
    return QTest::qWaitFor([this] { return window->currentProof().has_value(); }, ms);
  }
  QPoint CellCentre(int col, int row) const {
    return {(col - 1) * BoardView::kCell + 32, (row - 1) * BoardView::kCell + 32};
  }

  QTemporaryDir folder;
  std::unique_ptr<EditorWindow> window;
  QMessageBox::StandardButton answer = QMessageBox::Cancel;
  std::vector<QString> questions;
  std::vector<QString> notices;
};

}  // namespace tulie::editor::testing
