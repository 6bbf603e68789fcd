// Whole games of the built-in engine against itself through its engine record, each move judged
// by the test's own game, and the golden record of the bench's seeded games: any change that
// alters one move choice, a speed-up included, fails here.

#include <gtest/gtest.h>

#include <string>

#include "engine/builtin_engine.h"
#include "engine/random.h"
#include "kit/game.h"
#include "kit/rule_desc.h"

namespace Bavolta {
namespace {

// The test opens no log; this one value is handed to Initialize, Think and Finalize alike.
constexpr BAVOLTA_LOG_HANDLE NoLog = -1;
// A game that runs this long has gone wrong: the board holds 361 points.
constexpr int MaxPlies = 1000;

// The seed of game `index` of a match run with `baseSeed`, as the engine bench computes it:
// spread over 32 bits, since neighbouring seeds give nearly equal first draws.
std::uint32_t GameSeed(std::uint32_t baseSeed, int index) {
    // Unsigned multiplication wraps modulo 2^32, so this equals Testing::Spread(baseSeed + index).
    // For example, base 1 and index 1 give 2 * 2654435761 = 5308871522, which wraps to 1013904226.
    return (baseSeed + static_cast<std::uint32_t>(index)) * 2654435761u;
}

// Result and moves of one game, e.g. "W+7:jjkj...": the winner or the side that did not resign,
// "+" and "7" for a line or "R" for a resignation, then each move as two letters, 'a' + x and
// 'a' + y.
std::string PlaySeededGame(std::uint32_t seed) {
    // GetBuiltinEngine fills the descriptor whose function pointers are used for every engine call
    // below.
    BAVOLTA_AI_DESC engine;
    GetBuiltinEngine(&engine);
    BAVOLTA_RULE_DESC rule;
    InitRuleDesc(&rule);
    // The array is indexed by side - 1 when calling Think, so handle 0 must be the Black engine
    // and handle 1 the White one.
    BAVOLTA_AI_HANDLE handles[2] = {engine.Initialize(&rule, Game::Black, NoLog),
                                    engine.Initialize(&rule, Game::White, NoLog)};
    // After both engines exist: each creation reseeds the shared generator from the clock.
    SeedRandom(seed);

    // The test's own referee: it keeps turn order and judges each move apart from whatever state
    // either engine keeps.
    Game game;
    std::string moves;
    std::string result = "unfinished";
    // The previous ply's move, handed to the next engine as the opponent's last move; on ply 0 a
    // null pointer is passed instead.
    BAVOLTA_MOVE last{0, 0};
    // If MaxPlies runs out, `result` stays "unfinished", which the golden test rejects.
    for (int ply = 0; ply < MaxPlies; ++ply) {
        const Game::EBlackOrWhite side = game.GetTurn();
        // `winner` is the side to move and is used only when its move completes a line; `other` is
        // credited whenever that side resigns or plays an illegal move.
        const char* winner = side == Game::Black ? "B" : "W";
        const char* other = side == Game::Black ? "W" : "B";
        BAVOLTA_MOVE move{0, 0};
        // A Think result of 0 is taken as the side to move giving up, so the game ends as a
        // resignation.
        if (engine.Think(handles[side - 1], &move, ply == 0 ? nullptr : &last, NoLog) == 0) {
            result = std::string(other) + "+R";
            break;
        }
        // Every move goes through the test's Game, so an engine that proposes an illegal point is
        // caught here, not inside the engine.
        const Game::CheckResult check = game.Play(move.x, move.y);
        EXPECT_LE(check, Game::MoveWins)
            << "illegal move " << move.x << "," << move.y << " at ply " << ply;
        // The EXPECT above already marks the test failed; ending the game as a resignation stops
        // the illegal move from reaching the record or the next Think.
        if (check > Game::MoveWins) {
            result = std::string(other) + "+R";
            break;
        }
        // Two letters per move: for example, (11, 7) becomes "lh", the first move of the first
        // golden game. It is appended before the win check, so a winning move is recorded too.
        moves += static_cast<char>('a' + move.x);
        moves += static_cast<char>('a' + move.y);
        if (check == Game::MoveWins) {
            result = std::string(winner) + "+7";
            break;
        }
        // Updated only after a move that does not end the game, and read by the next ply's Think.
        last = move;
    }
    // Both handles are finalized however the loop ended: by a win, a resignation, an illegal move
    // or the ply limit.
    for (BAVOLTA_AI_HANDLE handle : handles) engine.Finalize(handle, NoLog);
    // For example, a Black line after two moves gives "B+7:" followed by four letters.
    return result + ":" + moves;
}

// The 20 games of `engine_bench` with its default seed 1.
const char* const GoldenGames[] = {
    "B+7:lhkiljlkmjnjnhkkmkmikhlijimhkjnilgjjnkoipiojokpjohqjmgijggigiihingjkjgogjhghkljfhjik"
    "gklfdnemhlhhgifhdhdklljlimfjclflfmjmfimfifihpheheiegdicddedjgmjqjoinloiphohpgognfokokmjn"
    "knkplpeocilqlnkqmqmmcpcmiqeqelqfpfqlqipkpmrjolpgnfjeiecejpjriohnfnhmidhkilglqnenfkgjmlnl"
    "nqejeplmdqmnjdjlhdjkkdikfddlldgdodmdhkijpejmnmjnqpnnmoonkeqekfmejfjcmcgelcjjkckkckdmcjlk"
    "nlgpnofpoopnplomqmgcrnfqophfrmlerlqkrosjofsiinjlpojkdpjjqgijkkjmccjnikijekjknpjlnn",
    "W+7:jjikiikkhkknkigijlhhjfjhiglhmhliljifmjnjmiijmnmljojmmknlnmollllgkjmgihlkjgjkklillmhj"
    "kmkgmmommojnhigjgkhgjeoofjlnimhlglhmgmhngnlomplpfhoqoppqjqmqnplqqqkejdhfkqgofnfiejfoeoek"
    "ldndnfofogphocidicmcgcjceihoehpfpiohoiiekdkfecefdfdhfpghhpgpfqgqgfheqfgeqgfeqieedeggqcqh"
    "ciegcddgcgchdiinionqppkoiphqiqfgnekpcfjpkredddbhngbigdordjhrdkhdhcmrdplrksgrdcfreqbgdqir"
    "lsfsjrimmserjsesisgshsprqposcpnsiqjoiokqjqipcqio",
    "W+7:mhlikhnhjilgljkimikjmjjjmgmfmnmmnnlnnlnjnklhikkkiikpklningoillojlfolomplkgijjhhjjkme"
    "gjhikfhkglhlhmhehhkejejdgkgifkdicjkddhfhkcidjcedgdiceidjfighilggimgfdmemejciekdkegefdeel"
    "fmfnjnhpiqipgpgnmdhohniokojojqopnpnqlqcodomqpjpipkjfdfieleocofcqihqlgmqkqjlmlcenqiokqhne"
    "nmnoqcqedqhqmldlcknfmkoeknpepflokmmooglpjpkqlroojrnckrfffempppcgqmcechhceclkingeehhgqfld"
    "ohigpmjeflgcpnhdpoifpheedgddonfgpqfdoqgd",
    "W+7:kjjjkikkiijijkijkhhjhmlijhlhljighkikjlilinkgkllgjmpgoghomgjomilmmlmhniohngnmkmnjlfnh"
    "nfphofpfnepepilnqhkeoijfldmokolplqplqkqjkqjqkpjnknjpgjimjghiihhhmjifgighfiffefojfhggfggf"
    "hfegeeiehdgdgcgefeheleidhcicfnfmeljdgnkdlckciohlgkglipfliqemfcendldmclcmomkfqoqeoofkfjoe"
    "ejekdjdkndckblcjdicidhchdgcgdfcfceoddeddcdocccncmffdbkeddceceicndbibebpdfbkbhbqggbbgbdag"
    "bcbhbergaciafakaabjcbfrfgaobadbnbbanaaamaejbhadneaalafsfbabjdaqfehgmegsehneoakfobmgohqgp"
    "pcgqircoolfqokjajrhppqbodomcmdoamelblcqdmengmdmgogmfldnflelfndof",
    "W+7:jhkikgiihiijiglghkhllhhhjjihjijejkjlikhgdkgkifmhkflfkhlimikjiehdplokklqlnikklkjmljkj"
    "kekkkikdfdgegjkmomnlqioiphkklllmpjojolnkpkpgnmpiqhqjngonknnjmjmlpdmglpmmqkmonnrjfjffgghf"
    "hegdidgfdhnhmkohlifmgmfkilhmhjdiejimeiekdjcicjpoleogdlodckockjhnmefpnegoeqfhoepeioqcfqgq"
    "nfdnofjnfiglehpfegmnefnofggheeedfegcfchcdgcfcgicjgjcjdoojfloqocpmfmpdekojokpddkqecjpldip"
    "lciqkcln",
    "B+7:ljkilhlkmikkokkgkljkmkmlkjjjjlllmmnlikhjiinhnmkmilimjmknnkhljnhmhhghhkinjoggfggjgfcj"
    "fjfhgifihihgjiijjhgkiogmjgifejkhjfekdjkekdkfjejdkcpjoikoiejcipomicidhehdfmgngofndkgddndi"
    "ceeecoeoepjpiqcdfdkpkqcllqjqofogpfphpkeccmdolclgmglimhlemjmendmflddpcqdqqeqgqhmdmcneqinf"
    "ncoepengqoqnmnohegpiqjpgciqfpdodpcoclpojninjqkrgfllflmrhlnrflosgjrsffoobeqreqdriolkpplrd"
    "pmrcpnqcpooamqscnqnbmbrjpppqoosjnorbmokolbqbkbnaoqjqknmpnnskon",
    "B+7:khjiihlhjglihileldgjlgmgnfmekimhkjmkmjkkljnjmdndlfmfkdkejehdieikhkhlkgiilcjjnkjhhhjk"
    "joojokmlllghgihgigdlcljdkcjcmccqeogogpkleldmemdkejekdifklmfmfpcidhdjdpipimmmfllnkmfnknlo"
    "pkpjglkpgknpmpfjeicjgmcecfgnenfoqkhnqeqjohhmepinjmeqjqpffqpcpijloqoomqlqpolkilhojnhpiojp"
    "hqkqfilpicmoqgiqnlmnjrnmqcijochjmrdndocngdchifcogqcgdqdghedfmideehegfhfghfefgfffggfeghge"
    "nicpoibonhlrqicmogbiofbpoeodnebhngcdkfkemg",
    "W+7:mjlknklilhnmkjnjmmmillkkkiljmkjlnhjjkhjhjgkgjiihlgkfokijlfkeigiihhlngijfiflemfneieje"
    "oeojikhighhjgkgjfkhkimfjejfifheiglpddiehjoiniljnhleghnpjphqhggjmgfgedhdgcfefhoolpkgochhm"
    "cickhpcjlddjekmenfdkcgjkeliomnipmqmohqiqhddlemmdlchcedgdeqenjpjqkqnikoqjqkoikpqiqcohicfg"
    "hfkmfeknqglolpmplqffidmhmgklofognglmodpgocpfncpemcpckcjckdpijdph",
    "W+7:likjlklhkimikhkgjhokjfjgpliglgmhjimfmgnhlfihiihiljkfleijohnifkjkklnlnmjmnjoipjjjphpg"
    "ilhlhmjqjokplplmomqkimejfjmomnfijepiqhdkipikhjjllningmghqimjkkjnmkngkenfneieknifcloegjgi"
    "fglokodmdjekhkioflhngnkmnkllojmlqjolqgpkqfmmqeqdnnhocogofnfoenemcjhpgqhqcickeieodndofmql"
    "elqmgldlhlqngkcngkoghlmefnmdfmgfgjimpedfegeqepjdpdodpcocpfofrjldqcmcpblcrgkcrfjcrekdmghd"
    "pafjhfcmhhedgdhcrifcseccsglgrcmg",
    "W+7:jgihhgkgkhifijlgieliljhjiiikgijijjkkjkhikjhhjhnjkijfhfmkjnjmeciggjilghhkgkglimjlhlmq"
    "mlklhmfjinnmnnmnknfnfogmfilhlkllmjkmmilmnilnoilomokoiokpomlpolmmnljplqiphohpmpiqgojogphq"
    "oggqkqjqonjeojjdoookgdidhehdgeicgchcmhkflfkeldmgpjkdpkkcocngpifqeqlcmcnhplohpgphnoqhqifp"
    "qjepqleopoenppgnpqdocpdnledmdlcnelcmemclckflekhnhlin",
    "B+7:miljkijimfmeienjkjkglfnfnkldkckmnhoiphkkkhlhlimjhmmhjhjkikiijljjjglgllkflekeojnijfkd"
    "knjohihheejeiflmidkljmmnijhnillolkihmlpimmnmnlolokpkkpjdpjqiqjgmqkpliqjpkqinpqmqgqfqjnql"
    "mkqhrkigrjghgikorlomioimhlgnohqgngglhjgjfifhgohoipfnehdienelogdedjeddcfcfffjfocflnfgeieg"
    "dhefdgggchgfcgdfcihfcjddicheofhdhcbfmgbgdkcddldmckgkclcmejlcblnealmodiqobkoeakhpekfkhkfl"
    "bhgdahafbjbeajcebiaebmhgbnagcnccdngeeoadgpcbhqdbjqcalpbbmpbanpdanoebopbcppqpqqeapoaapnfa"
    "qngapmgbonbdnnmnlojpnq",
    "B+7:kgjhlhjfjiigkekiljkhihlikjmimjnijjnjnmonhhhgggffeffjfegefdijgfmlfghfiihegdfhllmmddee"
    "hdidlgjgoipjmknhnknloklmjkikegpkomcdplnnolmnofoglnohlfdepfqfpiqkqiilkljlknkojnehdgghkmdh"
    "cgkdlcioipdkjeclgljoifgofohniekkqljpckflekncneoefphiojkfhopghpmhlemgejmfmenffknginqgjmqh"
    "phrhlkgplorgkkrfff",
    "W+7:miljmkmllhnjjjmgojkgjgjhlfleiiniignnnkolllmmnhmjlklimhkikhjiohihqkpkokkjqjkkhgphqgqi"
    "hipjjkkllmpipfkfhhkmlnkpknjljqoiogpglgilofhlplhkhjgkikgjijgignghjngggfjmhffjglimhnincffg"
    "hcfffkfehehdgeejieekidelfdefeiflfifmemfngmiofojohoiphpiqgddfdddgjddjdkcjldcgkdckmdndeddl"
    "diciclhqhmdmgpgqgofqfpeqepdqcqcmdpfkcpenbleocddelpkololqqqcebfdococnbqjpaqdnbphrarkqcrem"
    "aseebshsdrricssibrlrershboqhfrbmaosgbnrheskrfsmranbkamsfgsrfgrqfdsqemopemeoenfnemfncmcod"
    "ccbilcdhkcrjkeislejejcchfcqdecdkdceggcicmbbjfbakbdmsbepdnbfhcbpcobnrociroaajlblshbbgmaks"
    "kbrkebnqbcnpbbmpcapbgbrefardnaqbifsegarbpaqaabaibabhafopagoohasbaesajbskkaoreapradosaasl"
    "jajsiansahsmngpsqlsjqmrcqnrlqoqpomppmnnonlonnmpnpmoqporpmmrormsnolqcmlrnknlp",
    "B+7:lgkhkfmhjhmemdjglileneljmikinhlhninjmgkgkenfpjlfldkdmfoimjmkohlkphpkqkjeokplnlnkjfig"
    "ifhflfjdlnkoklqiolojmljlqjleieqlpillmmlmmnkmjnidheinikddfdkkknlojjookjjkjojmijildjgjfihl"
    "hihkjiffhjgkglgihhfjeiejgmghhgekggdkihkhckkgmckidcgfcjfhegfgiiigjgimig",
    "W+7:jijjkiiikkkjijjkliljkhlgmjjgmglkklihllmkmljlkfkmlmknlnhklojqjokoikjmilminjkejhigkgjf"
    "lhgilddlekmhlflclenhfjngninfimnkoigkohgmgninhjpckcojpidjdigfggfhehegiffghgjeiejdhogofnfi"
    "kdcjkpnlfqfonpipjpopompjqiqjkqplcknndqiqhfgedhhigjpqpkqkpnjcciejfkeidgdfchmflghlmdglmclb"
    "ndfmodoccgflelemdkdmclpdneofnccdfdcmhmgpoeogmepfpeqfqepgrephmbrfqdqckbhpjbqmnbqokaqqnaic"
    "jahcobpbmapaoaqaibqbiarbharagarcrdsagbsbgccpsdepscpdqcocpaolsbfcgdfeedeehdidheefghcfhhff"
    "ddcedebjsabdfbbcdcbecchbrcacpbajcbakfabfeabiqabgebbhdbcidichcgabraahqbaerbehbbaibaalcabk"
    "aaafecagfcadpcamqpbmdpenbleoqhdoqggqrhiorihnijek",
    "B+7:mglhnhlfliminjnkkgngkikhmhlgmfjhjiehihlekjlkmkmjmlljkkllnikljkjlikhkinijilkmfohmmmjm"
    "lmkneihihnjnhhhlimkojokpkqeodcgfffeekegigegmgghfghfggnheidicfmhjcjelfjfkejenephgiiiphpmn"
    "nmqnpnqqgdkdjdkccdcipmfdgcqmqlpldliqjqhchdiedjdgdiigdmdncocpcfifkfjgjemeocjfjpldlcjcfemd"
    "efndpdodphoepeofpfogpcpgokohoiqgpiqfqkqeqdncopibnfmclbrfnlqhnoqinqqjompjneojnknnonpkolre"
    "lnhblorjoooqppgbqpmbqosepqsjrprgnpsispskpohasqjbnrfbmqfcmonnmpedmn",
    "B+7:kijjkkkhnkhkjilijhjgihifhejkkjlkljmkjlmimllllmkljmkmjnknilmjiiijhihjgifijekglgkfmeie"
    "njhfhdnfjfjdninhoifheifjejfefffgegickcfnflellfiggjgkghehggfkgfgeefckekeedgdjdhikdihlchhm"
    "ciimcjgmdkdldfhndedddj",
    "W+7:jgihjijfkhijigkgifmjnjheiehghfgegghhfhjhgfghdjeihiiihjikiojnfjhnfnfkhkffidhdiljkknkk"
    "jmlogojokpicjekfkelglklhkilejdkcjclfkdldlckbjbemfgeheghcdghlenimligkgjcjejfidfdkdidhcgch"
    "effeeegidemlibmhcemiddmnmkogljoidcomoknlciklekjlllkmgmjjlmkjjpilinglelfldljmclfmlnkonklp"
    "mqlqpgkqpljqipiqphhqhpgqfqgppfhmgnhoinjp",
    "W+7:ljkjlklijkkkkijjllklmknlkmnjnmjlikmmijiliilnokjnmnlokhhkmphihjgkgjfjeigiihhhigifkohf"
    "gfhgjhlhkgkdhejelclgkflfimhlhmlmmllpmjfgmimemhmgnhngohoeneogglfkflphoiqilddkejelfmemekfi"
    "ffdjdienfnolciplqkpkpmckfoeocjqcqdpdpfdledeejcicnndqdpepjpkqgqqqpqmqeqiqnqiomolqkekcjfie"
    "lejdmdidndjiodhcnfgcmcfclbofkbpembmfocpcladcmaqmnbchjgcqnccoobcmnafpoapnkaompbpgjappqbpi"
    "qapjrapm",
    "W+7:khjilijgjfkfihmhjemjnimemfneleldqipimklfkekgjhighhlgmglhhgifiehfnfhekdhikcghiijjijki"
    "ikjkofjlioimjnhphngmgkkmfmgnfojoojoeknfppfjpepfleleqljkkjmeklnnlillkmlklmpnqnninehgjhmmn"
    "ipiqdqinmqkoholmgommloglmonmomolplokkqpknoqkqjqlpmhlqmpjfkoinjnkmikjmjllfjohejoggengpepg"
    "qfqgrfqhhdphffnhmkliljojnimlongficggimfhlcgigcfidjeimcdicjciochjeohkfndhlpdgnpegopehppkp"
    "docoemfgdpefcpeelqedecdddmdcdldfdefedndkcqffcffdfcgdpnge",
};

TEST(SelfPlay, SeededGamesMatchTheGoldenRecord) {
    // The count comes from the array itself, so adding or removing a golden game needs no other
    // change.
    constexpr int gameCount = sizeof GoldenGames / sizeof GoldenGames[0];
    for (int i = 0; i < gameCount; ++i) {
        // The same seeds as the bench, GameSeed(1, i) for game i, so game i here is game i there.
        const std::string played = PlaySeededGame(GameSeed(1, i));
        // rfind with position 0 only matches at the start, so this fails exactly when the result
        // is the "unfinished" prefix.
        EXPECT_NE(played.rfind("unfinished", 0), 0u) << "game " << i;
        // Exact string comparison: a different result, or any move that differs at any ply, fails
        // the game.
        EXPECT_EQ(played, GoldenGames[i]) << "game " << i;
    }
}

// Both runs reseed the shared generator after creating their engines, so the same seed must replay
// the same moves, even when the clock seeding at creation differs.
TEST(SelfPlay, SameSeedSameGame) {
    EXPECT_EQ(PlaySeededGame(GameSeed(77, 0)), PlaySeededGame(GameSeed(77, 0)));
}

}  // namespace
}  // namespace Bavolta
