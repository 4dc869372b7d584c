// The side panel of live figures: format problems, solvable or not, optimal length, positions and
// the lost share, losing decisions, needed pieces, jets; a progress bar while a search runs long.
#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>

#include "editor/Proof.h"

class QLabel;
class QProgressBar;

namespace tulie::editor {

class ProofPanel : public QWidget {
  Q_OBJECT

 public:
  // How long a search may run before the panel says it is still searching.
  static constexpr int kPatienceMs = 200;

  explicit ProofPanel(QWidget* parent = nullptr);

  // A newer board is being proven; after kPatienceMs without its proof the panel shows it.
  void searchStarted();
  void showProgress(const QString& stage, quint64 reached);
  void showProof(const Proof& proof);
  void showJets(int wetCells, bool startsInJet);

  bool stillSearching() const;
  // The shown text of a figure by its name: "format", "verdict", "length", "positions",
  // "lost", "decisions", "needs", "jets", "moves".
  QString figure(const QString& name) const;

 private:
  QLabel* AddFigure(const QString& name, const QString& caption);
  void ShowStillSearching();

  QTimer patience_;
  QProgressBar* progress_;
  QLabel* searching_;
  QString stage_ = QStringLiteral("shortest win");
  quint64 reached_ = 0;
};

// "12,345": thousands grouped for reading.
QString Grouped(std::uint64_t n);

}  // namespace tulie::editor
