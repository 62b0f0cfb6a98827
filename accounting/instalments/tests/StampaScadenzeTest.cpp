// The instalment print of the instalment window: what reaches the report
// library (read back from its stand-in's record) for each layout, the
// pages and their totals, what a row shows, the bank-data warnings before
// the print, and the print session deleted whatever happens.
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <functional>

#include "accounting/instalments/IntScadForm.h"
#include "accounting/instalments/IntScadFrames.h"
#include "accounting/instalments/SegnalazioniScadForm.h"
#include "accounting/instalments/StampaScadenze.h"
#include "accounting/instalments/tests/SessioneScadenze.h"
#include "framework/util/Orologio.h"
#include "platform/report/ReportLayout.h"
#include "platform/ui/Messages.h"
#include "testing/core/KwelProvaSupporto.h"

using namespace warf;
using prova_scadenze::SessioneScadenze;

namespace {

using Valori = QMap<QString, QString>;

// A print request as the report library received it.
struct Richiesta {
    // Parameters are keyed by the XML element's own name. Constants are keyed by the text of their
    // "Nome" element, with the text of "Valore" as the value.
    Valori parametri, costanti;
    QString azione;
    // Field names the request declares, whether or not a row carries a value for them. Row fields
    // come from "Campo" elements and page-level ones from "Variabile" elements.
    QStringList campiRighe, campiTestata;
    // One page is opened for each "Testata" element. Its variables hold page values such as
    // IMPORTOPAGINA.
    struct Pagina {
        Valori variabili;
        QList<Valori> righe;
    };
    QList<Pagina> pagine;

    // Collects one field over all pages in print order, so a test can compare a whole column
    // without caring where the pages break. A row without the field contributes an empty string,
    // which keeps positions aligned with rows.
    QStringList colonna(const QString& campo) const
    {
        QStringList r;
        for (const Pagina& p : pagine)
            for (const Valori& v : p.righe) r << v.value(campo);
        return r;
    }
};

// The request file of the stand-in's record (empty when it was not called).
Richiesta leggiRichiesta(const QByteArray& xml)
{
    // Walks the XML with a stack of the open element names and files each leaf according to where
    // it sits. Empty or malformed input makes the reader report its end, so the result is whatever
    // was gathered up to there, possibly nothing.
    Richiesta r;
    QXmlStreamReader x(xml);
    QStringList percorso;
    QString nomeCostante;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const QString n = x.name().toString();
            // The parents' path is taken before the element itself is pushed. For a field of a row
            // it therefore ends in "Riga", not in the field's name.
            const QString dentro = percorso.join(QLatin1Char('/'));
            percorso << n;
            // A page must exist before anything is added to it: rows and page variables go to the
            // last page, so "Testata" has to come before its "Riga" elements in the XML.
            if (n == QLatin1String("Testata")) r.pagine.append(Richiesta::Pagina());
            if (n == QLatin1String("Riga")) r.pagine.last().righe.append(Valori());
            // True when the parent is one whose children may be plain text. Containers can sit
            // under the same parents, "Parametri" under the root for instance, and the next test
            // excludes those by name.
            const bool semplice = dentro == QLatin1String("StampaZyn/Parametri") || dentro == QLatin1String("StampaZyn") ||
                                  dentro.endsWith(QLatin1String("Costante")) || dentro.endsWith(QLatin1String("Testata/Variabili")) ||
                                  dentro.endsWith(QLatin1String("Riga")) || dentro.endsWith(QLatin1String("Variabile")) ||
                                  dentro.endsWith(QLatin1String("Campo"));
            // A container stays on the stack and its children are read by the following turns of
            // the loop; its end tag pops it. Calling readElementText on it would raise an error at
            // the first child element and end the parse.
            if (!semplice || n == QLatin1String("Parametri") || n == QLatin1String("Costanti") ||
                n == QLatin1String("DefinizioneDati") || n == QLatin1String("Dati") || n == QLatin1String("Righe") ||
                n == QLatin1String("Variabili"))
                continue;
            // readElementText also consumes the end tag, so the branch for end elements does not
            // see this one. The name has to be popped here, or every later path would be wrong.
            const QString v = x.readElementText();
            percorso.removeLast();
            if (dentro == QLatin1String("StampaZyn/Parametri")) r.parametri[n] = v;
            else if (dentro == QLatin1String("StampaZyn") && n == QLatin1String("Azione")) r.azione = v;
            else if (dentro.endsWith(QLatin1String("Costante"))) {
                // The name is remembered until its value arrives, so "Nome" must precede "Valore"
                // inside each constant.
                if (n == QLatin1String("Nome")) nomeCostante = v;
                if (n == QLatin1String("Valore")) r.costanti[nomeCostante] = v;
            } else if (dentro.endsWith(QLatin1String("Variabile")) && n == QLatin1String("Nome")) r.campiTestata << v;
            else if (dentro.endsWith(QLatin1String("Campo")) && n == QLatin1String("Nome")) r.campiRighe << v;
            else if (dentro.endsWith(QLatin1String("Testata/Variabili"))) r.pagine.last().variabili[n] = v;
            else if (dentro.endsWith(QLatin1String("Riga"))) r.pagine.last().righe.last()[n] = v;
        } else if (x.isEndElement()) {
            // Reached for containers, whose names were left on the stack when they were opened.
            percorso.removeLast();
        }
    }
    return r;
}

// Amounts arrive with a decimal comma: "451,25" becomes "451.25" and then 451.25. Text that is not
// a number gives 0, so a missing amount shows up as a failed comparison.
double numero(const QString& testo) { return QString(testo).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

} // namespace

// The break character, be it a blank, a hyphen or a full stop, stays at the end of the first line.
// That line can thus reach 33 characters when a blank follows 32 full ones, and more when a single
// word is longer than the line.
TEST(DividiRagioneSociale, WrapsAtThirtyTwoColumnsAfterABreak)
{
    // The lengths put the blank at a chosen column: after 31 letters it is the 32nd character and
    // still fits on the line, after 19 it is the 20th.
    const QString lettere31 = QString(31, QLatin1Char('A')), lettere19 = QString(19, QLatin1Char('B'));
    struct Caso {
        QString nome, prima, seconda;
    } casi[] = {
        {QString(), QString(), QString()},
        {QStringLiteral("Rossi Spa"), QStringLiteral("Rossi Spa"), QString()},
        {QString(32, QLatin1Char('C')), QString(32, QLatin1Char('C')), QString()},
        // 45 characters, a blank as the 32nd.
        {lettere31 + QStringLiteral(" ") + QString(13, QLatin1Char('D')), lettere31 + QStringLiteral(" "),
         QString(13, QLatin1Char('D'))},
        // 40 characters whose only blank is the 20th.
        {lettere19 + QStringLiteral(" ") + QString(20, QLatin1Char('E')), lettere19 + QStringLiteral(" "),
         QString(20, QLatin1Char('E'))},
        // The last break within the line: a hyphen, a full stop.
        {QStringLiteral("Costruzioni Meccaniche Bianchi-Rossi Spa"), QStringLiteral("Costruzioni Meccaniche Bianchi-"),
         QStringLiteral("Rossi Spa")},
        {QStringLiteral("Officine Riunite A.B.C.D.E.F.G.H.I. Milano"), QStringLiteral("Officine Riunite A.B.C.D.E.F.G."),
         QStringLiteral("H.I. Milano")},
        // A blank just after a full line; the blanks that follow are skipped.
        {QString(32, QLatin1Char('F')) + QStringLiteral("   Srl"), QString(32, QLatin1Char('F')) + QStringLiteral(" "),
         QStringLiteral("Srl")},
        // A word longer than the line stays whole.
        {QString(40, QLatin1Char('G')) + QStringLiteral(" Srl"), QString(40, QLatin1Char('G')) + QStringLiteral(" "),
         QStringLiteral("Srl")},
        {QString(40, QLatin1Char('G')), QString(40, QLatin1Char('G')), QString()},
        // A third line is dropped.
        {QStringLiteral("Alfa ") + QString(30, QLatin1Char('H')) + QStringLiteral(" ") + QString(30, QLatin1Char('I')) +
             QStringLiteral(" Srl"),
         QStringLiteral("Alfa "), QString(30, QLatin1Char('H')) + QStringLiteral(" ")},
    };
    for (const Caso& c : casi) {
        // Both outputs start with junk, so a case that expects an empty string also proves that
        // the function overwrites what the caller passed.
        QString prima = QStringLiteral("x"), seconda = QStringLiteral("y");
        DividiRagioneSociale(c.nome, prima, seconda);
        EXPECT_EQ(prima, c.prima) << c.nome.toStdString();
        EXPECT_EQ(seconda, c.seconda) << c.nome.toStdString();
    }
}

// Report types 2 and 4 lose the offset from the rows of a page, types 1 and 3 ignore it. With
// nothing set the cases give 15 rows, and 15 - 4 = 11 with the offset; text that is not a number
// counts as not set. "3" less "4" would be -1 and is raised to 1, as is an explicit "0".
TEST(RighePerPaginaScadenze, DefaultsOffsetForNotesAndTransfersAndAtLeastOne)
{
    struct Caso {
        const char *righe, *offset;
        int tipo, attese;
    } casi[] = {
        {"", "", 1, 15}, {"", "", 2, 11}, {"", "", 3, 15}, {"", "", 4, 11}, {"venti", "x", 2, 11},
        {"5", "", 1, 5}, {"20", "8", 4, 12}, {"3", "4", 2, 1}, {"3", "4", 1, 3}, {"0", "", 1, 1},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(RighePerPaginaScadenze(QLatin1String(c.righe), QLatin1String(c.offset), c.tipo), c.attese)
            << c.righe << "/" << c.offset << "/" << c.tipo;
}

// The window on a saved header of customer instalments written by the test
// (the archive's own instalments removed), printing to the stand-in.
class StampaScadenzeTest : public SessioneScadenze {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the statements below write to the archive it
        // prepares.
        SessioneScadenze::SetUp();
        // Today is pinned to a day other than the header's default date, 1 March, so a printed
        // date tells which of the two was used.
        ImpostaDataOdierna(QDate(2025, 3, 15));
        // Tells the library's replacement where to write its record; stampa() reads the same file
        // back.
        qputenv("KWELPROVA_REGISTRO", registro_.file(QStringLiteral("registro.txt")).toUtf8());
        // A reply left in the environment by another test would change how the library answers, so
        // each test starts without one.
        qunsetenv("KWELPROVA_RISPOSTA");
        scrivi(QStringLiteral("DELETE FROM SCADCLI"));
        testata(QStringLiteral("INTSCAC"), 1);
    }
    void TearDown() override
    {
        // Environment variables belong to the whole process and would reach the tests that run
        // afterwards, so they are removed here together with the pinned date.
        qunsetenv("KWELPROVA_REGISTRO");
        qunsetenv("KWELPROVA_RISPOSTA");
        ImpostaDataOdierna(QDate());
        SessioneScadenze::TearDown();
    }
    void testata(const QString& tabella, int tipoReport, bool noteDetratte = false, const QDate& data = QDate(2025, 3, 1))
    {
        // The header's ID is fixed at 1, so this is meant to be called once for each table. Later
        // changes to the header go through an UPDATE. An invalid date is stored as NULL.
        scrivi(QStringLiteral("INSERT INTO %1 (ID, TITOLO, DATASTAMPA, SELEZIONE, SELEZIONE1, ORDINAMENTO, TIPOREPORT, "
                              "NOTECREDITODETR) VALUES (1, 'Scadenze di marzo', :DATA, 4, 2, 0, :TIPO, :NOTE)")
                   .arg(tabella),
               {{QStringLiteral("DATA"), data.isValid() ? QVariant(data) : QVariant()},
                {QStringLiteral("TIPO"), tipoReport},
                {QStringLiteral("NOTE"), noteDetratte ? 1 : 0}});
    }
    void aggiorna(const QString& sql) { scrivi(sql); }
    // An instalment of customer 1000 (or of `tabella`'s party) with these
    // columns over the defaults.
    void rata(qint32 chiave, const QDate& scadenza, double importo, const ParametriSql& altre = {},
              const QString& tabella = QStringLiteral("SCADCLI"))
    {
        // The document number is "00" followed by the key, so key 11 gives "0011" and a printed
        // row can be traced back to its instalment.
        ParametriSql p{{QStringLiteral("CODICEINTERNO"), chiave},
                       {QStringLiteral("DATADOCUMENTO"), QDate(2025, 1, 31)},
                       {QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("00%1").arg(chiave)},
                       {QStringLiteral("NUMERORATA"), 1},
                       {QStringLiteral("CODICEPERSONA"), tabella == QLatin1String("SCADFOR") ? QStringLiteral("2000")
                                                                                             : QStringLiteral("1000")},
                       {QStringLiteral("DATASCADENZA"), scadenza},
                       {QStringLiteral("IMPORTORATA"), importo},
                       {QStringLiteral("TIPOPAGAMENTO"), 2},
                       {QStringLiteral("TIPODOC"), 0}};
        // A column that is already among the defaults is replaced in place, any other is appended.
        // Appending without the search would name the same column twice in the INSERT, which SQL
        // refuses.
        for (const auto& [n, v] : altre) {
            bool sostituito = false;
            for (auto& [m, w] : p)
                if (m == n) w = v, sostituito = true;
            if (!sostituito) p.push_back({n, v});
        }
        // The column list is built from the merged parameters, so the statement and its bound
        // values name the same columns.
        QStringList nomi;
        for (const auto& [n, v] : p) nomi << n;
        scrivi(TestoInserimento(tabella, nomi), p);
    }
    // "&Stampa" of the window; the request received (empty when none).
    Richiesta stampa(TIntScadForm& f)
    {
        // The record of an earlier print is removed first. If the file is missing afterwards, the
        // library was not called; an old one would pass for this print's request.
        QFile::remove(registro_.file(QStringLiteral("registro.txt")));
        {
            // The report library is looked for in the program folder (the
            // stand-in's only while printing: the archive's users are
            // found through the real one).
            plat::setProgramFolder(kwelprova::cartellaBin() + QStringLiteral("/kwelprova"));
            // An empty std::function throws when called, hence the check. With no handler set, a
            // window is still noted among the captions.
            plat::ModalDriver d([this](plat::Form& form) {
                if (finestra) finestra(form);
            });
            f.FrameIntScadEdit1_1->ButtonStampa->click();
            // The captions have to be copied while the driver is alive, since it ends with this
            // block.
            finestre = d.captions();
            plat::setProgramFolder(QString());
        }
        QFile file(registro_.file(QStringLiteral("registro.txt")));
        // No record means that the print stopped before the library. The returned request has no
        // pages, and chiamata keeps the value of the previous print.
        if (!file.open(QIODevice::ReadOnly)) return {};
        const QByteArray tutto = file.readAll();
        // The first line of the record is the name of the library function that was called. The
        // XML begins after the third line break, which the loop below looks for.
        chiamata = QString::fromUtf8(tutto.left(tutto.indexOf('\n')));
        qsizetype da = 0;
        for (int i = 0; i < 3 && da >= 0; ++i) da = tutto.indexOf('\n', da) + 1;
        return leggiRichiesta(tutto.mid(da));
    }
    Richiesta stampa(int tipo = 0)
    {
        // A new window is opened for each print, so changes a test made to the header or the
        // settings in between are there when it loads. Type 0 is the customers' window and 1 the
        // suppliers'; the last argument selects the historicised one.
        TIntScadForm f(nullptr, slot, tipo, false);
        return stampa(f);
    }
    // Counts the print sessions of the whole table, whoever owns them. Tests expect 0 after a
    // print, whether it succeeded or was refused.
    int righeSessioni() { return a.val(QStringLiteral("SELECT COUNT(*) FROM EDITASCA")).toInt(); }

    plat::ScriptedMessages msg;
    // Drives the modal windows the print opens (none: each is left as it
    // opens); their captions.
    std::function<void(plat::Form&)> finestra;
    QStringList finestre;
    // Name of the library function called by the last print that left a record.
    QString chiamata;
    testing_support::TempFolder registro_;
};

TEST_F(StampaScadenzeTest, PagesHoldTheirRowsAndTotalsAndTheSessionIsGone)
{
    // Eleven instalments at five rows a page make pages of 5, 5 and 1. The header's type 1 takes
    // no offset off the five.
    Ctx().SettaValoreTabX(QStringLiteral("IntScadSt_RighePerPag"), QStringLiteral("5"), false);
    // Due dates in reverse key order: the print follows the header's order.
    for (int i = 1; i <= 11; ++i) rata(i, QDate(2025, 4, 30).addDays(-i), 10 * i + 0.25);
    const Richiesta r = stampa();
    // Checked before the contents: if the print was refused, the failure shows the messages
    // instead of a series of empty fields.
    ASSERT_EQ(chiamata, QStringLiteral("ShowKwel11XMLFormD")) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(finestre.isEmpty()) << finestre.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(r.parametri.value(QStringLiteral("Report")).endsWith(QStringLiteral("Report/Scadenze.LST")));
    EXPECT_EQ(r.parametri.value(QStringLiteral("Modalita")), QStringLiteral("Lista"));
    EXPECT_EQ(r.parametri.value(QStringLiteral("MostraPrintDialog")), QStringLiteral("0"));
    EXPECT_EQ(r.parametri.value(QStringLiteral("MostraProgressBar")), QStringLiteral("1"));
    EXPECT_EQ(r.parametri.value(QStringLiteral("TitoloStampa")), QStringLiteral("Stampa interrogazione scadenze"));
    EXPECT_EQ(r.azione, QStringLiteral("MostraFinestraKwel"));
    // The whole map is compared, so an unexpected extra constant fails as well. The total is 10 *
    // (1 + ... + 11) + 11 * 0.25 = 660 + 2.75 = 662.75.
    EXPECT_EQ(r.costanti, (Valori{{QStringLiteral("TITOLO"), QStringLiteral("Scadenze di marzo")},
                                  {QStringLiteral("DATASTAMPA"), QStringLiteral("01/03/2025")},
                                  {QStringLiteral("RIPORTADATA"), QStringLiteral("0")},
                                  {QStringLiteral("IMPORTOTOTALE"), QStringLiteral("662,75")},
                                  {QStringLiteral("RIPORTATOTALEPARZ"), QStringLiteral("0")},
                                  {QStringLiteral("RIPORTATOTALE"), QStringLiteral("0")}}));
    ASSERT_EQ(r.pagine.size(), 3);
    // The pages run from the highest key down. Keys 11 to 7 give 450 + 5 * 0.25 = 451.25, keys 6
    // to 2 give 200 + 1.25 = 201.25, and key 1 is left with 10.25.
    const double attesi[] = {451.25, 201.25, 10.25};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(r.pagine[p].righe.size(), p < 2 ? 5 : 1) << p;
        EXPECT_DOUBLE_EQ(numero(r.pagine[p].variabili.value(QStringLiteral("IMPORTOPAGINA"))), attesi[p]) << p;
    }
    // Row numbers carry on across the pages instead of restarting on each.
    EXPECT_EQ(r.colonna(QStringLiteral("NRIGA")),
              QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    // The earliest due date belongs to the highest key: 30 April less 11 days is 19 April,
    // document "0011".
    EXPECT_EQ(r.colonna(QStringLiteral("DATASCADENZA")).first(), QStringLiteral("19/04/2025"));
    EXPECT_EQ(r.colonna(QStringLiteral("NUMERODOCUMENTO")).first(), QStringLiteral("0011"));
    EXPECT_EQ(righeSessioni(), 0);

    // Transfers, 3 rows less an offset of 4: one row a page.
    aggiorna(QStringLiteral("UPDATE INTSCAC SET TIPOREPORT = 4"));
    aggiorna(QStringLiteral("DELETE FROM SCADCLI WHERE CODICEINTERNO > 2"));
    // The offset is left at its default of 4, so 3 - 4 = -1 is raised to one row, and the two
    // instalments that remain take two pages.
    Ctx().SettaValoreTabX(QStringLiteral("IntScadSt_RighePerPag"), QStringLiteral("3"), false);
    const Richiesta b = stampa();
    EXPECT_TRUE(b.parametri.value(QStringLiteral("Report")).endsWith(QStringLiteral("Report/ScadenzeBonifici.LST")));
    ASSERT_EQ(b.pagine.size(), 2);
    EXPECT_EQ(b.pagine[0].righe.size(), 1);
    EXPECT_EQ(b.colonna(QStringLiteral("NRIGA")), QStringList({"1", "2"}));
}

TEST_F(StampaScadenzeTest, ARowShowsTheGroupTheSignedAmountThePayerAndTheSplitName)
{
    aggiorna(QStringLiteral("UPDATE INTSCAC SET NOTECREDITODETR = 1"));
    Ctx().SettaValoreTabX(QStringLiteral("AbilitaCodPersAlternativo"), QStringLiteral("1"), false);
    // 45 characters with the blank as the 32nd, so the name splits into 32 and 13 characters.
    const QString lungo = QString(31, QLatin1Char('R')) + QStringLiteral(" ") + QString(13, QLatin1Char('S'));
    // The two customers differ in every column set here, so each printed value shows which of them
    // it came from.
    a.sql(QStringLiteral("UPDATE CLIENTI SET PI = '12345678901', CF = 'RSSMRA70A01F205X', INDIRIZZO = 'Via Verdi 10', "
                         "CITTA = 'Milano', CAP = '20121', PROVINCIA = 'MI' WHERE CODICE = '1000'"));
    a.sql(QStringLiteral("UPDATE CLIENTI SET RAGSOC = '%1', PI = '99999999999', CF = 'BNCXXX', INDIRIZZO = 'Corso Italia 2', "
                         "CITTA = 'Torino', CAP = '10121', PROVINCIA = 'TO' WHERE CODICE = '1001'")
              .arg(lungo));
    const QDate d(2025, 4, 30);
    // Two instalments absorbed by group 3; the group pays through 1001.
    rata(1, d, 100, {{QStringLiteral("CODICEINTRAGGRUPP"), 3}});
    rata(2, d, 200, {{QStringLiteral("CODICEINTRAGGRUPP"), 3}});
    // The group's own row is marked with -1, while the rows it absorbed carry its key, 3. Its note
    // holds all three kinds of line break, and each must come out as a single blank, the pair
    // "\r\n" included.
    rata(3, d.addDays(1), 300,
         {{QStringLiteral("CODICEINTRAGGRUPP"), -1}, {QStringLiteral("CODICEPERSONAALTERNATIVO"), QStringLiteral("1001")},
          {QStringLiteral("NOTE"), QStringLiteral("prima\r\nseconda\rterza\nquarta")}});
    // Document type 1 is a credit note: it prints as "NC" and, with the header's switch on, with a
    // negative amount.
    rata(4, d.addDays(2), 40, {{QStringLiteral("TIPODOC"), 1}, {QStringLiteral("TIPOPAGAMENTO"), 1}});
    // A party missing from the master is not printed.
    rata(5, d.addDays(3), 7, {{QStringLiteral("CODICEPERSONA"), QStringLiteral("9999")}});
    const Richiesta r = stampa();
    ASSERT_EQ(r.pagine.size(), 1) << msg.texts().join(QLatin1Char('|')).toStdString();
    const QStringList campi{QStringLiteral("NRIGA"), QStringLiteral("NUMERODOCUMENTO"), QStringLiteral("IMPORTORATA"),
                            QStringLiteral("TIPODOC"), QStringLiteral("TIPOPAGAMENTO"), QStringLiteral("RAGSOC1"),
                            QStringLiteral("RAGSOC2"), QStringLiteral("INDIRIZZO"), QStringLiteral("CITTA"),
                            QStringLiteral("PI"), QStringLiteral("CF"), QStringLiteral("NOTE")};
    // Each row is joined into one string, so a mismatch shows the whole row at once.
    QStringList righe;
    for (const Valori& v : r.pagine[0].righe) {
        QStringList c;
        for (const QString& n : campi) c << v.value(n);
        righe << c.join(QLatin1Char('|'));
    }
    // Name and address come from the payer, 1001, but the PI and CF columns stay those of the
    // instalment's own party, 1000. Payment descriptions come out at ten characters. The absorbed
    // rows and the unknown party take no row number.
    EXPECT_EQ(righe, (QStringList{
                         QStringLiteral("1|003|300|FT|Ricevuta b|") + lungo.left(32) + QStringLiteral("|") + lungo.mid(32) +
                             QStringLiteral("|Corso Italia 2|Torino|12345678901|RSSMRA70A01F205X|prima seconda terza quarta"),
                         QStringLiteral("2|004|-40|NC|Rimessa di|Rossi Spa||Via Verdi 10|Milano|12345678901|RSSMRA70A01F205X|"),
                     }));
    // The full name travels beside its two halves.
    EXPECT_EQ(r.pagine[0].righe[0].value(QStringLiteral("RAGSOC")), lungo);
    // 300 - 40 = 260. Neither the absorbed 100 and 200 nor the 7 of the unknown party count, here
    // or in the grand total below.
    EXPECT_DOUBLE_EQ(numero(r.pagine[0].variabili.value(QStringLiteral("IMPORTOPAGINA"))), 260);
    EXPECT_EQ(r.costanti.value(QStringLiteral("IMPORTOTOTALE")), QStringLiteral("260"));

    // Without the company's switch, the party's own name and address.
    Ctx().SettaValoreTabX(QStringLiteral("AbilitaCodPersAlternativo"), QStringLiteral("0"), false);
    // The instalment still names 1001 as payer; with the switch off that column has no effect.
    const Richiesta s = stampa();
    EXPECT_EQ(s.colonna(QStringLiteral("RAGSOC")).first(), QStringLiteral("Rossi Spa"));
    EXPECT_EQ(s.colonna(QStringLiteral("CITTA")).first(), QStringLiteral("Milano"));
}

TEST_F(StampaScadenzeTest, TotalsSumEachDueDateCreditNotesNegativeWhenTheHeaderSaysSo)
{
    const QDate d(2025, 4, 30);
    // On 30 April there are 300 and a credit note of 100: 400 when the notes are added, 200 when
    // they are deducted. On 31 May the 1000 absorbed by a group is left out, which leaves 50.
    rata(1, d, 300);
    rata(2, d, 100, {{QStringLiteral("TIPODOC"), 1}});
    rata(3, d.addDays(31), 50);
    rata(4, d.addDays(31), 1000, {{QStringLiteral("CODICEINTRAGGRUPP"), 3}});
    aggiorna(QStringLiteral("UPDATE INTSCAC SET TIPOREPORT = 3"));
    // Reduces a print to "date=amount" strings in page order, so that date, sum and sequence are
    // checked together.
    const auto totali = [](const Richiesta& r) {
        QStringList t;
        for (const Richiesta::Pagina& p : r.pagine)
            for (const Valori& v : p.righe)
                t << v.value(QStringLiteral("DATASCADENZA")) + QLatin1Char('=') + v.value(QStringLiteral("IMPORTO"));
        return t;
    };
    const Richiesta senza = stampa();
    EXPECT_TRUE(senza.parametri.value(QStringLiteral("Report")).endsWith(QStringLiteral("Report/ScadenzeTotali.LST")));
    EXPECT_EQ(senza.pagine.size(), 1);
    EXPECT_EQ(totali(senza), QStringList({"30/04/2025=400", "31/05/2025=50"}));
    // This layout gets no total constants at all. The names are in alphabetical order because QMap
    // sorts its keys.
    EXPECT_EQ(senza.costanti.keys(), QStringList({"DATASTAMPA", "RIPORTADATA", "TITOLO"}));
    aggiorna(QStringLiteral("UPDATE INTSCAC SET NOTECREDITODETR = 1"));
    EXPECT_EQ(totali(stampa()), QStringList({"30/04/2025=200", "31/05/2025=50"}));
}

TEST_F(StampaScadenzeTest, DatePrintedIsTheHeadersUnlessEmptyOrTodayIsAsked)
{
    rata(1, QDate(2025, 4, 30), 10);
    // Sets the flag that reaches the report as RIPORTADATA. It must not depend on which date is
    // printed, so it is checked in every case.
    Ctx().SettaValoreTabX(QStringLiteral("IntScadSt_RiportaData"), QStringLiteral("1"), false);
    struct Caso {
        const char* dataTestata;
        const char* tipoData;
        const char* attesa;
    } casi[] = {{"2025-03-01", "", "01/03/2025"}, {nullptr, "", "15/03/2025"}, {"2025-03-01", "Odierna", "15/03/2025"}};
    for (const Caso& c : casi) {
        // A null pointer in the table stands for a header without a date; today's pinned date, 15
        // March, is then expected.
        aggiorna(c.dataTestata ? QStringLiteral("UPDATE INTSCAC SET DATASTAMPA = '%1'").arg(QLatin1String(c.dataTestata))
                               : QStringLiteral("UPDATE INTSCAC SET DATASTAMPA = NULL"));
        Ctx().SettaValoreTabX(QStringLiteral("IntScadSt_TipoData"), QLatin1String(c.tipoData), false);
        const Richiesta r = stampa();
        EXPECT_EQ(r.costanti.value(QStringLiteral("DATASTAMPA")), QLatin1String(c.attesa)) << c.tipoData;
        EXPECT_EQ(r.costanti.value(QStringLiteral("RIPORTADATA")), QStringLiteral("1"));
    }
}

TEST_F(StampaScadenzeTest, DifferingBankDataAreListedBeforeThePrintGoesOn)
{
    // Only the branch code differs from the customer's, 09606 against 01600, while the bank code
    // is the same. That alone must produce one entry in the list.
    rata(1, QDate(2025, 4, 30), 10,
         {{QStringLiteral("CODICEBANCAABI"), QStringLiteral("03069")}, {QStringLiteral("CODICESPORTELLOCAB"), QStringLiteral("09606")}});
    a.sql(QStringLiteral("UPDATE CLIENTI SET CODICEBANCAABI = '03069', CODICESPORTELLOCAB = '01600' WHERE CODICE = '1000'"));
    QStringList visti;
    // Starts as true so that the test fails if the window does not open and the handler is not
    // run.
    bool stampatoPrima = true;
    finestra = [&](plat::Form& form) {
        auto* f = dynamic_cast<TSegnalazioniScadForm*>(&form);
        // A failed ASSERT in here leaves the lambda, not the test. The check on the size of visti
        // after the print then stops the test before its elements are read.
        ASSERT_NE(f, nullptr) << form.caption().toStdString();
        // stampa() deleted the record beforehand, so a file found at this point would mean that
        // the library was called before the user saw the warnings.
        stampatoPrima = QFile::exists(registro_.file(QStringLiteral("registro.txt")));
        // The flag is "1" when the close button is the one visible of the three: the window
        // informs and offers no choice.
        visti << f->caption() << f->LabelTitolo->text()
              << QString::number(f->ButtonChiudi->isVisible() && !f->ButtonOk->isVisible() && !f->ButtonCancel->isVisible())
              << QString::number(f->ListaSegnalazioni->topLevelItemCount());
        // Even a cancelling result must not stop the print, as the row expected further down
        // shows.
        f->setModalResult(plat::mrCancel);
    };
    const Richiesta r = stampa();
    ASSERT_EQ(visti.size(), 4);
    EXPECT_EQ(visti[0], QStringLiteral("Errori banche - Utente: ") + Ctx().GetNomeUser() + QStringLiteral(" - Ditta: ") +
                            Ctx().Ditta);
    EXPECT_EQ(visti[1], QStringLiteral("Elenco discrepanze dati banche anagrafica cliente/scadenze"));
    EXPECT_EQ(visti[2], QStringLiteral("1"));
    EXPECT_EQ(visti[3], QStringLiteral("1"));
    EXPECT_FALSE(stampatoPrima);
    EXPECT_EQ(r.colonna(QStringLiteral("NRIGA")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(righeSessioni(), 0);
}

TEST_F(StampaScadenzeTest, RefusalsAndFailuresTellWhyAndLeaveNoSession)
{
    rata(1, QDate(2025, 4, 30), 10);
    // A second user's data module, which takes the lock on the header in the first case and must
    // live until the second case releases it.
    TDataModuleScadPagF altro(a.contesto(a.secondoUtente));
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString atteso;
    };
    // The cases run in this order on the same archive. Each one first undoes what the previous
    // case set up, so they cannot be reordered or run singly without changing their preparation.
    const Caso casi[] = {
        {"in use", [&] { ASSERT_TRUE(altro.CheckLockIntScaC(QStringLiteral("1"), true)); },
         QStringLiteral("Attenzione: l'interrogazione selezionata è in uso da parte di un altro utente o è stata eliminata")},
        {"only absorbed",
         [&] {
             // Releases the second user's lock; otherwise the "in use" refusal would come up again
             // instead of the one expected here.
             altro.CheckLockIntScaC(QStringLiteral("1"), false);
             aggiorna(QStringLiteral("UPDATE SCADCLI SET CODICEINTRAGGRUPP = 7"));
         },
         QStringLiteral("Non sono state trovate scadenze con i criteri impostati nell'interrogazione corrente")},
        {"library fails",
         [&] {
             // Makes the instalment printable again, so that the print gets as far as the library,
             // which is told to fail.
             aggiorna(QStringLiteral("UPDATE SCADCLI SET CODICEINTRAGGRUPP = NULL"));
             qputenv("KWELPROVA_RISPOSTA", "eccezione");
         },
         QStringLiteral("Errore durante la stampa:\r")},
        {"no header", [&] { aggiorna(QStringLiteral("DELETE FROM INTSCAC")); }, QStringLiteral("Nessuna interrogazione selezionata")},
    };
    for (const Caso& c : casi) {
        c.prepara();
        // Messages pile up over the cases, so they are cleared for the count below to refer to
        // this print alone.
        msg.clear();
        stampa();
        ASSERT_EQ(msg.texts().size(), 1) << c.nome;
        // Compared by its beginning because the library's failure adds its own text after the
        // fixed part.
        EXPECT_TRUE(msg.texts()[0].startsWith(c.atteso)) << c.nome << ": " << msg.texts()[0].toStdString();
        EXPECT_EQ(righeSessioni(), 0) << c.nome;
    }
}

TEST_F(StampaScadenzeTest, EachInstalledLayoutShowsOnlyWhatItsRequestHolds)
{
    rata(1, QDate(2025, 4, 30), 10);
    // Matches "{NAME}" and "{NAME:12}". The first group is the name without the number.
    const QRegularExpression segnaposto(QStringLiteral("\\{([A-Za-z0-9_.]+)(:\\d+)?\\}"));
    for (int tipo : {1, 2, 3, 4}) {
        aggiorna(QStringLiteral("UPDATE INTSCAC SET TIPOREPORT = %1").arg(tipo));
        const Richiesta r = stampa();
        // The request gives a full path; its last part is the file name, which is then looked up
        // among the installed layouts.
        const QString nome = r.parametri.value(QStringLiteral("Report")).section(QLatin1Char('/'), -1);
        plat::report::ReportLayout l;
        QString errore;
        ASSERT_TRUE(l.load(kwelprova::cartellaBin() + QStringLiteral("/report/") + nome, &errore))
            << nome.toStdString() << ": " << errore.toStdString();
        // Declared fields are used, not the values found in the rows, so a field that happens to
        // be empty in this print still counts as known.
        QStringList noti = r.campiRighe + r.campiTestata + r.costanti.keys();
        // The page number and the page count are not part of the request, so they are admitted by
        // name.
        noti << QStringLiteral("Pagina") << QStringLiteral("TotalePagine");
        QStringList testi{l.title, l.tableFooter, l.pageNumberText};
        testi << l.headings << l.footers;
        // A column may hold a bare field name or a text with placeholders. Bare names are put in
        // braces so that one pattern serves for both.
        for (const auto& c : l.columns) testi << (c.field.contains(QLatin1Char('{')) ? c.field : QLatin1Char('{') + c.field + QLatin1Char('}'));
        for (const QString& t : testi)
            for (auto m = segnaposto.globalMatch(t); m.hasNext();) {
                const QString campo = m.next().captured(1);
                EXPECT_TRUE(noti.contains(campo)) << nome.toStdString() << ": " << campo.toStdString();
            }
        // Without any column the loop above would have little to check and the test could pass on
        // an empty layout.
        EXPECT_FALSE(l.columns.empty()) << nome.toStdString();
    }
}

TEST_F(StampaScadenzeTest, SupplierWindowPrintsItsPartiesWithoutBankChecks)
{
    // The fixture prepares the customers' header alone, so the suppliers' window needs one in its
    // own table.
    testata(QStringLiteral("INTSCAF"), 1);
    scrivi(QStringLiteral("DELETE FROM SCADFOR"));
    rata(1, QDate(2025, 4, 30), 25, {}, QStringLiteral("SCADFOR"));
    const Richiesta r = stampa(1);
    // No modal window may open on the way to the print.
    EXPECT_TRUE(finestre.isEmpty()) << finestre.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.colonna(QStringLiteral("RAGSOC")), QStringList{QStringLiteral("Fornitori Srl")});
    EXPECT_EQ(r.costanti.value(QStringLiteral("IMPORTOTOTALE")), QStringLiteral("25"));
}

TEST_F(StampaScadenzeTest, HistoricisedWindowPrintsTheFrozenRows)
{
    testata(QStringLiteral("STOSCACLIT"), 1);
    // The header exists but has no detail rows yet, so the print is refused with a message of its
    // own.
    TIntScadForm vuota(nullptr, slot, 0, true);
    stampa(vuota);
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Non sono state trovati dettagli per questa storicizzazione")});

    // The live instalment changed after the history was made.
    rata(1, QDate(2025, 4, 30), 99);
    // The frozen row belongs to header 1 and repeats the live instalment's key with 75 in place of
    // 99. Printing 75 proves that the amount comes from the history.
    scrivi(QStringLiteral("INSERT INTO STOSCACLIR (CODICETESTATA, NRIGA, CODICEINTERNO, DATADOCUMENTO, NUMERODOCUMENTO, "
                          "NUMERORATA, CODICEPERSONA, DATASCADENZA, IMPORTORATA, TIPOPAGAMENTO, TIPODOC) VALUES (1, 1, 1, "
                          "'2025-01-31', '001', 1, '1000', '2025-04-30', 75, 2, 0)"));
    // The refusal above is still recorded and would fail the check that this print gives no
    // message.
    msg.clear();
    TIntScadForm f(nullptr, slot, 0, true);
    const Richiesta r = stampa(f);
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.colonna(QStringLiteral("IMPORTORATA")), QStringList{QStringLiteral("75")});
    EXPECT_EQ(righeSessioni(), 0);
}
