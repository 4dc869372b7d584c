// The panel's labels and how each figure of a proof is put into words.
#include "editor/ProofPanel.h"

#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tulie::editor {

// Inserts a comma every three digits, counting from the right. For 1234567, i goes 4 then 1,
// giving "1,234,567". For 123, i starts at 0 and nothing is inserted.
QString Grouped(std::uint64_t n) {
  QString digits = QString::number(n);
  for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
  return digits;
}

namespace {
QString VerdictText(const Proof& proof) {
  switch (proof.verdict) {
    case Verdict::NotSearched:
      // Only this case shows the refusal, which is the reason the level was not searched.
      return QStringLiteral("not searched: %1").arg(QString::fromStdString(proof.refusal));
    case Verdict::Solvable:
      return QStringLiteral("solvable");
    case Verdict::Unsolvable:
      return QStringLiteral("UNSOLVABLE: no sequence of moves wins");
    case Verdict::TooLarge:
      return QStringLiteral("too large to search completely");
    case Verdict::Cancelled:
      return QStringLiteral("cancelled");
  }
  // Reached only for a value outside the enum; it gives an empty text.
  return {};
}

// Splits the piece kinds into needed and spare. For needs box (needed) and mower (not needed), the
// text is "box; not needed: mower". When none is needed, it starts with "none".
QString NeedsText(const Proof& proof) {
  if (proof.needs.empty()) return QStringLiteral("—");
  QStringList needed, spare;
  for (const PieceNeedFigure& need : proof.needs)
    (need.needed ? needed : spare) << QString::fromStdString(need.piece);
  QString text = needed.isEmpty() ? QStringLiteral("none") : needed.join(QStringLiteral(", "));
  if (!spare.isEmpty()) text += QStringLiteral("; not needed: ") + spare.join(QStringLiteral(", "));
  return text;
}
}  // namespace

ProofPanel::ProofPanel(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("<b>Live proof</b>"), this);
  layout->addWidget(title);
  auto* form = new QFormLayout;
  form->setRowWrapPolicy(QFormLayout::WrapLongRows);
  layout->addLayout(form);
  // Each label's object name is how figure(), showJets() and showProof() find it later. A name
  // used there but missing here would make findChild return null.
  const std::pair<const char*, const char*> figures[] = {
      {"format", "Format"},       {"verdict", "Verdict"},     {"length", "Optimal length"},
      {"positions", "Positions"}, {"lost", "Lost positions"}, {"decisions", "Losing decisions"},
      {"needs", "Needs"},         {"jets", "Jets"},           {"moves", "Shortest win"},
  };
  for (const auto& [name, caption] : figures) {
    auto* value = new QLabel(QStringLiteral("—"), this);
    value->setObjectName(QString::fromLatin1(name));
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setMinimumWidth(220);
    form->addRow(QString::fromLatin1(caption) + QLatin1Char(':'), value);
  }
  findChild<QLabel*>(QStringLiteral("moves"))->setFont(QFont(QStringLiteral("monospace")));

  searching_ = new QLabel(this);
  searching_->setObjectName(QStringLiteral("searching"));
  progress_ = new QProgressBar(this);
  // A range of 0 to 0 makes the bar a busy indicator with no fraction.
  progress_->setRange(0, 0);  // a search cannot know its end: a busy bar
  progress_->setTextVisible(false);
  layout->addWidget(searching_);
  layout->addWidget(progress_);
  layout->addStretch();
  searching_->hide();
  progress_->hide();

  // The "still searching" line appears only if a search outlasts the single-shot patience
  // interval, so short searches never flash it.
  patience_.setSingleShot(true);
  patience_.setInterval(kPatienceMs);
  connect(&patience_, &QTimer::timeout, this, &ProofPanel::ShowStillSearching);
}

QString ProofPanel::figure(const QString& name) const {
  const auto* label = findChild<QLabel*>(name);
  return label ? label->text() : QString();
}

// The bar is shown only by ShowStillSearching() and hidden only by showProof(), so its visibility
// tells whether the indicator is up.
bool ProofPanel::stillSearching() const {
  return !progress_->isHidden();
}

void ProofPanel::searchStarted() {
  stage_ = QStringLiteral("shortest win");
  reached_ = 0;
  // Already visible: it stays up and takes the new stage. Not visible: the timer is restarted, so
  // quick board changes keep pushing its appearance back.
  if (!stillSearching()) patience_.start();
}

void ProofPanel::showProgress(const QString& stage, quint64 reached) {
  stage_ = stage;
  reached_ = reached;
  // Before the indicator is up, the stage and count are only stored; the timer's timeout shows
  // them.
  if (stillSearching()) ShowStillSearching();
}

void ProofPanel::ShowStillSearching() {
  searching_->setText(
      QStringLiteral("still searching: %1, %2 positions").arg(stage_, Grouped(reached_)));
  searching_->show();
  progress_->show();
}

void ProofPanel::showJets(int wetCells, bool startsInJet) {
  QString text = wetCells == 0 ? QStringLiteral("no cell is in a jet")
                               : QStringLiteral("%1 cells in a jet (tinted blue)").arg(wetCells);
  if (startsInJet)
    text +=
        QStringLiteral("; Tulie starts in one and is drenched by any move that leaves her there");
  findChild<QLabel*>(QStringLiteral("jets"))->setText(text);
}

// Stopping the timer first means a proof that arrives within the patience interval never shows the
// indicator.
void ProofPanel::showProof(const Proof& proof) {
  patience_.stop();
  searching_->hide();
  progress_->hide();
  auto set = [this](const char* name, const QString& text) {
    findChild<QLabel*>(QString::fromLatin1(name))->setText(text);
  };
  QStringList problems;
  for (const std::string& p : proof.formatProblems) problems << QString::fromStdString(p);
  auto* format = findChild<QLabel*>(QStringLiteral("format"));
  // Plain text keeps the problem sentences from being read as markup; each problem takes its own
  // line.
  format->setTextFormat(Qt::PlainText);
  format->setText(problems.isEmpty() ? QStringLiteral("ready to ship")
                                     : problems.join(QLatin1Char('\n')));
  format->setStyleSheet(problems.isEmpty() ? QStringLiteral("color: #006000")
                                           : QStringLiteral("color: #b00000"));
  set("verdict", VerdictText(proof));
  const bool solved = proof.verdict == Verdict::Solvable;
  set("length",
      solved ? QStringLiteral("%1 moves").arg(proof.shortestWin.size()) : QStringLiteral("—"));
  set("moves", solved ? QString::fromStdString(proof.shortestWin) : QStringLiteral("—"));
  set("positions", proof.positions ? Grouped(*proof.positions) : QStringLiteral("—"));
  set("lost", proof.lostShare ? QStringLiteral("%1%").arg(*proof.lostShare * 100, 0, 'f', 1)
                              : QStringLiteral("—"));
  if (proof.losingDecisions) {
    QString text = QString::number(*proof.losingDecisions);
    // A last move of 0 means there is no decision, so 3 with 7 reads "3 (the last at move 7)",
    // while 0 with 0 reads just "0".
    if (proof.lastDecisionMove && *proof.lastDecisionMove > 0)
      text += QStringLiteral(" (the last at move %1)").arg(*proof.lastDecisionMove);
    set("decisions", text);
  } else {
    set("decisions", QStringLiteral("—"));
  }
  set("needs", NeedsText(proof));
}

}  // namespace tulie::editor
