// The play screen as the player meets it: an arrow key until the board is repainted, and a level
// start, both through the real frmPlay in a real window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <utility>

#include "app/Program.h"
#include "audio/Audio.h"
#include "screens/frmPlay.h"

namespace {

using namespace tulie;

// Right and left are always free for the heroine here, and no jet reaches either of her cells.
const char* const kGarden =
    "XXXXXXXXXXX\r\nX G  B   FX\r\nX WX  M P X\r\nX  L  F   X\r\nX B  XX F X\r\n"
    "X   W   L X\r\nXF  P  M  X\r\nXXXXXXXXXXX\r\n";
// Level 2 differs from level 1 in most cells, so starting one after the other repaints the board.
const char* const kOtherGarden =
    "XXXXXXXXXXX\r\nXF   B  G X\r\nX P M  XW X\r\nX   F  L  X\r\nX F XX  B X\r\n"
    "X L   W   X\r\nX  M  P  FX\r\nXXXXXXXXXXX\r\n";

// Counts the paint events of the play window and its cells.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_)
      ++paints;
    return false;
  }

 private:
  QWidget& window_;
};

// One program for the whole run, its level 1 in a folder of its own, the play screen shown.
struct Session {
  QTemporaryDir folder;
  Program program{[] {}};
  frmPlay* play = nullptr;

  Session() {
    Module1& m = program.module1();
    m.ProgramFolder = QDir::toNativeSeparators(folder.path()).toStdString();
    for (const auto& [number, garden] : {std::pair{1, kGarden}, std::pair{2, kOtherGarden}}) {
      QFile level(folder.filePath(QStringLiteral("lvl%1.dat").arg(number)));
      if (level.open(QIODevice::WriteOnly)) level.write(garden);
    }
    // The level tracks beside the benchmark, so the level start's music call finds a track.
    const QDir shipped(QCoreApplication::applicationDirPath());
    for (int n = 2; n <= 6; ++n) {
      const QString name = QStringLiteral("tulie%1.mid").arg(n);
      QFile::copy(shipped.filePath(name), folder.filePath(name));
    }
    program.audio().SetModule(
        shipped.filePath(QString::fromLatin1(audio::kSoundModuleFile)).toStdString());
    program.audio().Load();
    m.CurrentLevel = 1;
    play = &program.frmPlay();
    play->SetLevelCaption(1);
    program.screens().show(*play);
    // Let the window manager map it and the first paint happen.
    QTimer::singleShot(500, qApp, [] { QCoreApplication::exit(0); });
    QApplication::exec();
  }
};

// Made by the first benchmark that needs it, gone before the application.
std::unique_ptr<Session> session;
Session& TheSession() {
  if (!session) session = std::make_unique<Session>();
  return *session;
}

// Processes events until the board has been painted again (at most 1 s).
bool RunUntilPainted(PaintCounter& counter, int before) {
  QElapsedTimer waited;
  waited.start();
  while (counter.paints == before) {
    if (waited.elapsed() > 1000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  // Whatever the paint left queued (the flush to the screen) belongs to the step too.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  return true;
}

void BM_ArrowKeyToRepaint(benchmark::State& state) {
  frmPlay& play = *TheSession().play;
  PaintCounter counter(play);
  const Qt::Key keys[] = {Qt::Key_Right, Qt::Key_Left};
  int i = 0;
  for (auto _ : state) {
    QKeyEvent press(QEvent::KeyPress, keys[i++ & 1], Qt::NoModifier);
    const int before = counter.paints;
    QApplication::sendEvent(&play, &press);
    if (!RunUntilPainted(counter, before)) {
      state.SkipWithError("the board was not repainted within a second");
      break;
    }
  }
}

// Levels 1 and 2 in turn: the file read, all 88 cells set to the new garden, the track started.
// The repaint that follows is the arrow key's figure; it runs untimed, before the next start.
void BM_LevelStart(benchmark::State& state) {
  Session& session = TheSession();
  PaintCounter counter(*session.play);
  int level = 1;
  for (auto _ : state) {
    session.program.module1().CurrentLevel = level = 3 - level;
    const int before = counter.paints;
    session.play->Form_Activate();
    state.PauseTiming();
    if (!RunUntilPainted(counter, before)) {
      state.SkipWithError("the board was not repainted within a second");
      break;
    }
    state.ResumeTiming();
  }
  session.program.module1().CurrentLevel = 1;
  session.play->Form_Activate();
}

BENCHMARK(BM_ArrowKeyToRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  session.reset();
  benchmark::Shutdown();
  return 0;
}
