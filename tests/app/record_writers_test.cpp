// The two record formats, byte for byte: SGF and the Shift-JIS text diagram, for an empty game
// and games of 8 and 9 moves under the standard rule and custom rules of 0 and 7 outer lines.

#include "app/record_writers.h"

#include <QtTest>
#include <map>
#include <string>
#include <vector>

#include "kit/rule_desc.h"

using Bavolta::Game;

namespace {

struct Point {
    int x;
    int y;
};

// Black and white alternate from the first move. White's corner stone at (0, 0) is captured by
// the 9th move, so the 9-move diagram shows that corner empty again.
const std::vector<Point> NineMoves = {{0, 1},  {0, 0},  {9, 9}, {18, 18}, {18, 0},
                                      {10, 9}, {3, 18}, {5, 0}, {1, 0}};

// Empty boards, drawn as the diagram shows them, by number of outer invalid lines.
// clang-format off
const std::map<int, std::vector<const char*>> EmptyBoards = {
    {2, {
        "┏┳┳┳┳┳┳┳┳┳┳┳┳┳┳┳┳┳┓",
        "┣╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼╋┫",
        "┣╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋┫",
        "┗┻┻┻┻┻┻┻┻┻┻┻┻┻┻┻┻┻┛",
    }},
    {0, {
        "┏┳┳┳┳┳┳┳┳┳┳┳┳┳┳┳┳┳┓",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┣┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┼┫",
        "┗┻┻┻┻┻┻┻┻┻┻┻┻┻┻┻┻┻┛",
    }},
    {7, {
        "┏┳┳┳┳┳┳┳┳┳┳┳┳┳┳┳┳┳┓",
        "┣╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋┼┼┼┼┼╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋┼┼┼┼┼╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋┼┼┼┼┼╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋┼┼┼┼┼╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋┼┼┼┼┼╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋┫",
        "┣╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋╋┫",
        "┗┻┻┻┻┻┻┻┻┻┻┻┻┻┻┻┻┻┛",
    }},
};
// clang-format on

// The stones each game leaves, by number of moves played; a star marks the last move.
struct Stone {
    Point at;
    const char* drawn;
};
const std::map<int, std::vector<Stone>> StonesAfter = {
    {0, {}},
    {8,
     {{{0, 1}, "●"},
      {{0, 0}, "○"},
      {{9, 9}, "●"},
      {{18, 18}, "○"},
      {{18, 0}, "●"},
      {{10, 9}, "○"},
      {{3, 18}, "●"},
      {{5, 0}, "☆"}}},
    {9,
     {{{0, 1}, "●"},
      {{9, 9}, "●"},
      {{18, 18}, "○"},
      {{18, 0}, "●"},
      {{10, 9}, "○"},
      {{3, 18}, "●"},
      {{5, 0}, "○"},
      {{1, 0}, "★"}}},
};

// The diagram's characters and their Shift-JIS bytes, as the format defines them.
std::string ShiftJisOf(const QString& character) {
    static const std::map<QString, std::string> bytes = {
        {"●", "\x81\x9C"}, {"○", "\x81\x9B"}, {"★", "\x81\x9A"}, {"☆", "\x81\x99"},
        {"┼", "\x84\xA9"}, {"┏", "\x84\xAC"}, {"┳", "\x84\xB1"}, {"┓", "\x84\xAD"},
        {"┣", "\x84\xB0"}, {"╋", "\x84\xB4"}, {"┫", "\x84\xB2"}, {"┗", "\x84\xAF"},
        {"┻", "\x84\xB3"}, {"┛", "\x84\xAE"},
    };
    const auto found = bytes.find(character);
    return found == bytes.end() ? "?" : found->second;
}

std::string ExpectedDiagram(int outer, int moves) {
    std::vector<QString> rows;
    for (const char* row : EmptyBoards.at(outer)) rows.push_back(QString::fromUtf8(row));
    for (const Stone& stone : StonesAfter.at(moves))
        rows[stone.at.y][stone.at.x] = QString::fromUtf8(stone.drawn)[0];
    std::string text;
    for (const QString& row : rows) {
        for (const QChar character : row) text += ShiftJisOf(character);
        text += "\r\n";
    }
    return text;
}

BAVOLTA_RULE_DESC RuleWithOuterLines(int outer) {
    BAVOLTA_RULE_DESC rule;
    InitRuleDesc(&rule);
    if (outer != rule.outerInvalidLines) {
        rule.version = 99;
        rule.outerInvalidLines = outer;
    }
    return rule;
}

// Plays the first `moves` moves of NineMoves under `rule`; false when one is refused.
bool PlayGame(Game& game, const BAVOLTA_RULE_DESC& rule, int moves) {
    if (!game.SetRule(&rule)) return false;
    for (int i = 0; i < moves; ++i)
        if (game.Play(NineMoves[i].x, NineMoves[i].y) != Game::MoveOk) return false;
    return true;
}

QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), text.size()); }

}  // namespace

class RecordWritersTest : public QObject {
    Q_OBJECT

  private slots:
    void colourLetters() {
        QCOMPARE(ColorToSgfLetter(Game::Black), std::string("B"));
        QCOMPARE(ColorToSgfLetter(Game::White), std::string("W"));
        QCOMPARE(ColorToSgfLetter(Game::None), std::string());
        QCOMPARE(ColorToSgfLetter(Game::OffBoard), std::string());
    }

    void games_data() {
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("moves");
        QTest::addColumn<QByteArray>("sgf");
        const std::map<int, QByteArray> sgfAfter = {
            {0, "(;SZ[19])\r\n"},
            {8, "(;SZ[19]\r\n;B[ab];W[aa];B[jj];W[ss];B[sa];W[kj];B[ds];W[fa])\r\n"},
            {9, "(;SZ[19]\r\n;B[ab];W[aa];B[jj];W[ss];B[sa];W[kj];B[ds];W[fa]\r\n;B[ba])\r\n"},
        };
        for (const int outer : {2, 0, 7})
            for (const int moves : {0, 8, 9})
                QTest::addRow("outer %d, %d moves", outer, moves)
                    << outer << moves << sgfAfter.at(moves);
    }
    void games() {
        QFETCH(int, outer);
        QFETCH(int, moves);
        QFETCH(QByteArray, sgf);
        const BAVOLTA_RULE_DESC rule = RuleWithOuterLines(outer);
        Game game;
        QVERIFY(PlayGame(game, rule, moves));

        QCOMPARE(Bytes(MakeSgfText(game, rule)), sgf);
        const std::string diagram = MakeTextBoard(game, rule);
        QCOMPARE(diagram.size(), size_t(760));
        QCOMPARE(Bytes(diagram), Bytes(ExpectedDiagram(outer, moves)));
    }

    void diagramFollowsTheRulePassedInNotTheGames() {
        // The handlers pass the rule in force; the game's own record is not consulted.
        Game game;
        QVERIFY(PlayGame(game, RuleWithOuterLines(2), 0));
        QCOMPARE(Bytes(MakeTextBoard(game, RuleWithOuterLines(0))), Bytes(ExpectedDiagram(0, 0)));
    }
};

QTEST_MAIN(RecordWritersTest)
#include "record_writers_test.moc"
