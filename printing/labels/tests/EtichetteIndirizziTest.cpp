/*
 * Exercises the address labels of the transport note and invoice dialogs, from the functions that
 * place labels and split names to whole print runs. The dialog tests store a document and its
 * settings, open the dialog, prepare the answers to its questions and then call its handlers. The
 * outcome is read from the requests sent, the labels seen in them, the messages shown and the rows
 * left in the tables. Label rows exist in ST_DDT_ETIC or ST_FT_ETIC just while a run is printed,
 * so tests that need their columns read them from a hook called during the request. Answers have
 * to be prepared before the step that asks.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <optional>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/editor/StampaDDT.h"
#include "framework/context/DirittiUtente.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/grid/RZynGrid.h"
#include "printing/invoices/StFattureForm.h"
#include "printing/invoices/TabelleStampaFatture.h"
#include "printing/labels/tests/EtichetteProva.h"

using namespace warf;

namespace {

// ------------------------------------------------------------------ pieces

TEST(EtichettePezzi, PositionsOfARunAndTheNextFreePosition)
{
    // Writes a run as "position/parcel" pairs, so that one string comparison covers the order, the
    // length and the parcel of each label. Parcel 0 marks a position left blank before the start.
    auto testo = [](const std::vector<TPosizioneEtichetta>& v) {
        QStringList l;
        for (const auto& p : v) l << QStringLiteral("%1/%2").arg(p.Posizione).arg(p.Collo);
        return l.join(QLatin1Char(' '));
    };
    // Start 3 with 2 parcels of 2 copies leaves positions 1 and 2 blank, then gives parcel 1
    // positions 3 and 4 and parcel 2 positions 5 and 6. With diretta set, just the last label
    // comes back: start 2, 3 parcels, 2 copies is position 1 + 3 x 2 = 7 of parcel 3.
    struct Caso {
        int partenza, colli, copie;
        bool diretta;
        const char* atteso;
    } casi[] = {
        {2, 3, 1, false, "1/0 2/1 3/2 4/3"},
        {3, 2, 2, false, "1/0 2/0 3/1 4/1 5/2 6/2"},
        {1, 1, 1, false, "1/1"},
        {1, 4, 1, true, "4/4"},
        {2, 3, 2, true, "7/3"},
        {1, 0, 3, false, ""},
    };
    for (const Caso& c : casi) EXPECT_EQ(testo(PosizioniEtichette(c.partenza, c.colli, c.copie, c.diretta)), QLatin1String(c.atteso));
    // The largest run the boxes allow is counted in 32 bits.
    const auto grande = PosizioniEtichette(4, 999, 999);
    // 999 x 999 is 998001 labels, and a start of 4 puts 3 blank positions before them: 998004 in
    // all, the last still belonging to parcel 999.
    ASSERT_EQ(grande.size(), size_t(3 + 999 * 999));
    EXPECT_EQ(grande.back().Posizione, 3 + 999 * 999);
    EXPECT_EQ(grande.back().Collo, 999);
    // The next position is (used mod 4) + 1, on sheets of four: 6 used gives 2 + 1 = 3, and
    // 1000003 leaves a remainder of 3 and so gives 4. A full sheet starts again at 1.
    for (const auto& [usate, prossima] : {std::pair{4, 1}, std::pair{6, 3}, std::pair{3, 4}, std::pair{1000003, 4}})
        EXPECT_EQ(ProssimaPosizione(usate), prossima) << usate;
}

// A name goes on two lines, the first of at most 32 characters. Wrapping breaks after a blank or a
// hyphen; cutting takes the first 32 characters wherever they end.
TEST(EtichettePezzi, NameLinesWrappedForNotesAndCutElsewhere)
{
    // "Costruzioni Meccaniche Lombarde " is exactly 32 characters with its last blank, so wrapping
    // and cutting agree on it. "Societa Cooperativa Agricola-" is 29: wrapping stops there,
    // cutting goes on for three letters to "Ali". A name with no place to break is cut at 32 even
    // when wrapping is asked. A line break in the name ends the first line, and neither CR nor LF
    // stays in the text.
    struct Caso {
        QString nome;
        bool avvolgi;
        QString r1, r2;
    } casi[] = {
        {QStringLiteral("Rossi Spa"), true, QStringLiteral("Rossi Spa"), QString()},
        // 38 characters of words: broken after a blank, never over 32.
        {QStringLiteral("Costruzioni Meccaniche Lombarde S.p.A"), true, QStringLiteral("Costruzioni Meccaniche Lombarde "),
         QStringLiteral("S.p.A")},
        {QStringLiteral("Costruzioni Meccaniche Lombarde S.p.A"), false, QStringLiteral("Costruzioni Meccaniche Lombarde "),
         QStringLiteral("S.p.A")},
        {QStringLiteral("Officine Riunite\rdi Bergamo e Brescia Srl"), true, QStringLiteral("Officine Riunite"),
         QStringLiteral("di Bergamo e Brescia Srl")},
        {QStringLiteral("Officine Riunite\r\ndi Bergamo e Brescia Srl"), true, QStringLiteral("Officine Riunite"),
         QStringLiteral("di Bergamo e Brescia Srl")},
        {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKL"), true, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF"),
         QStringLiteral("GHIJKL")},
        {QStringLiteral("Societa Cooperativa Agricola-Alimentare Valle"), true, QStringLiteral("Societa Cooperativa Agricola-"),
         QStringLiteral("Alimentare Valle")},
        {QStringLiteral("Societa Cooperativa Agricola-Alimentare Valle"), false, QStringLiteral("Societa Cooperativa Agricola-Ali"),
         QStringLiteral("mentare Valle")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        const auto [r1, r2] = RigheRagioneSociale(c.nome, c.avvolgi);
        EXPECT_EQ(r1, c.r1);
        EXPECT_EQ(r2, c.r2);
        EXPECT_LE(r1.size(), 32);
    }
    // Missing parts take their separators with them: without a province there are no empty
    // brackets, without a postcode no leading blank.
    EXPECT_EQ(CittaCapProvincia(QStringLiteral("20100"), QStringLiteral("Milano"), QStringLiteral("MI")), QStringLiteral("20100 Milano (MI)"));
    EXPECT_EQ(CittaCapProvincia(QString(), QStringLiteral("Milano"), QString()), QStringLiteral("Milano"));
    EXPECT_EQ(CittaCapProvincia(QString(), QString(), QString()), QString());
}

// The value of a tag runs up to the next ">", or to the end of the notes when the tag is not
// closed. The tag is matched with its letter case, so the lower-case one gives an empty value.
TEST(EtichettePezzi, TechnicalNoteTagsAndTheJsonText)
{
    const QString tag = QStringLiteral("<INDIRIZZO AGG2=");
    EXPECT_EQ(ValoreTagNoteTecniche(QStringLiteral("x <INDIRIZZO AGG2=Via Po 3> y"), tag), QStringLiteral("Via Po 3"));
    EXPECT_EQ(ValoreTagNoteTecniche(QStringLiteral("x <INDIRIZZO AGG2=Via Po 3 scala B"), tag), QStringLiteral("Via Po 3 scala B"));
    EXPECT_EQ(ValoreTagNoteTecniche(QStringLiteral("<indirizzo agg2=Via Po>"), tag), QString());
    // Fields with an empty value are left out, so a label with none filled gives an empty object
    // and not a list of empty names.
    EXPECT_EQ(TestoJSonEtichetta({{QStringLiteral("PORTO"), QString()}, {QStringLiteral("NUMERO COLLI"), QString()}}),
              QStringLiteral("{}"));
    // The fields keep the order they are given in, lines end in CR LF, and quotes inside a value
    // are escaped so that the text stays valid JSON.
    EXPECT_EQ(TestoJSonEtichetta({{QStringLiteral("CODICE CLIENTE"), QStringLiteral("1000")},
                                  {QStringLiteral("PORTO"), QStringLiteral("Franco \"destino\"")}}),
              QStringLiteral("{\r\n    \"CODICE CLIENTE\": \"1000\",\r\n    \"PORTO\": \"Franco \\\"destino\\\"\"\r\n}"));
}

// ------------------------------------------------------------------ the note dialog

class EtichetteDDT : public testing_support::EtichetteProva {
protected:
    // Stores a note with a single article row and returns its ID. Labels printed from it carry the
    // name Rossi Spa until a test sets another destination.
    qint64 notaConRiga()
    {
        const qint64 id = nota(false);
        riga(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Riga"), 1, 10);
        return id;
    }
    // Counts stored queue rows, one for each document added. ConteggiaEtichetteInCoda counts
    // parcels instead: a document of 2 parcels is 1 here and 2 there.
    int codaUtente() { return val(QStringLiteral("SELECT COUNT(*) FROM CODAETICHIND WHERE UTENTE = '%1'").arg(utente)).toInt(); }
};

// Two requests come from one press of the print button: the note itself, then its labels. The
// labels have a session code of their own, and the dialog's CodiceSessione stays that of the note.
TEST_F(EtichetteDDT, SheetOfANoteLeavesTheFirstPositionsAndAsksTheNextStart)
{
    const qint64 id = notaConRiga();
    // The setting is stored before the dialog is opened, since the start box takes its value from
    // it.
    impostazione(QStringLiteral("NumeroEtichettaIniziale"), QStringLiteral("2"));
    TStDDTForm& d = dialogo(id);
    EXPECT_EQ(d.Etichette->EditNEticPartenza->value(), 2);
    EXPECT_TRUE(d.Etichette->ButtonAggCodaEtich->isVisibleTo(&d));
    d.CheckStampaEtichetta->setChecked(true);
    d.EditNumEtichette->setValue(3);
    d.EditCopieEticPerCollo->setValue(1);
    d.Etichette->CheckEsponiTotColli->setChecked(true);
    messaggi.answer(plat::mrYes);
    d.ButtonStampaClick();

    // The print, then the labels under a session of their own.
    ASSERT_EQ(richieste.size(), 2) << richieste.join(QLatin1Char('\n')).toStdString();
    const QString stampa = tag(richieste[0], "CodiceSessione");
    EXPECT_FALSE(stampa.isEmpty());
    EXPECT_EQ(tag(richieste[1], "TitoloStampa"), QStringLiteral("Stampa etichette indirizzi"));
    EXPECT_EQ(tag(richieste[1], "AnteprimaDiretta"), QStringLiteral("1"));
    EXPECT_EQ(tabellaEtichette, QStringLiteral("ST_DDT_ETIC"));
    EXPECT_NE(sessioneEtichette, stampa);
    EXPECT_EQ(d.CodiceSessione, stampa);
    // Each entry reads position, name and parcel text. Start 2 leaves position 1 as an empty
    // label, shown by the dashes, so that a label already used on the sheet is skipped.
    EXPECT_EQ(etichette, (QStringList{QStringLiteral("1:-:-"), QStringLiteral("2:Rossi Spa:1 di 3"),
                                      QStringLiteral("3:Rossi Spa:2 di 3"), QStringLiteral("4:Rossi Spa:3 di 3")}));
    // (4 mod 4) + 1 = 1 differs from 2: asked, and stored on Yes.
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Aggiornare il numero iniziale della prossima etichetta?")});
    EXPECT_EQ(d.Etichette->EditNEticPartenza->value(), 1);
    EXPECT_EQ(val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'NumeroEtichettaIniziale'")), QStringLiteral("1"));
    EXPECT_EQ(righeTabella(QStringLiteral("ST_DDT_ETIC")), 0);

    // Start 3, 2 parcels of 2 copies: next is 3 again, nothing asked.
    messaggi.clear();
    richieste.clear();
    d.Etichette->EditNEticPartenza->setValue(3);
    d.EditNumEtichette->setValue(2);
    d.EditCopieEticPerCollo->setValue(2);
    // Called directly, this prints the labels without the note. Two blank positions and 2 x 2
    // labels end at position 6, and (6 mod 4) + 1 = 3 equals the start already in the box.
    d.Etichette->StampaEtichetta();
    EXPECT_EQ(etichette, (QStringList{QStringLiteral("1:-:-"), QStringLiteral("2:-:-"), QStringLiteral("3:Rossi Spa:1 di 2"),
                                      QStringLiteral("4:Rossi Spa:1 di 2"), QStringLiteral("5:Rossi Spa:2 di 2"),
                                      QStringLiteral("6:Rossi Spa:2 di 2")}));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // Unticked, the total is one blank.
    d.Etichette->CheckEsponiTotColli->setChecked(false);
    d.EditNumEtichette->setValue(1);
    d.EditCopieEticPerCollo->setValue(1);
    d.Etichette->EditNEticPartenza->setValue(1);
    // One label from position 1 makes the next start 2, which differs from 1, so the question
    // comes up. No leaves the box at 1, as checked below.
    messaggi.answer(plat::mrNo);
    d.Etichette->StampaEtichetta();
    EXPECT_EQ(etichette, QStringList{QStringLiteral("1:Rossi Spa: ")});
    EXPECT_EQ(d.Etichette->EditNEticPartenza->value(), 1);
    EXPECT_EQ(righeTabella(QStringLiteral("ST_DDT_ETIC")), 0);
}

// Follows one long destination name through the printed sheet and the queue, then a name with a
// line break, then the word that stands for the party itself.
TEST_F(EtichetteDDT, NamesAreWrappedOnTheSheetCutInTheQueueAndIdemUsesTheParty)
{
    const qint64 id = notaConRiga();
    const QString lungo = QStringLiteral("Costruzioni Meccaniche Lombarde S.p.A");
    sql(QStringLiteral("UPDATE DDT SET RAGSOCDEST = '%1', INDIRIZZODEST = 'Via Dest 1', CITTADEST = 'Lodi', INFO3 = 'Rif. d''ordine' "
                       "WHERE ID = %2").arg(lungo).arg(id));
    sql(QStringLiteral("UPDATE CLIENTI SET INDIRIZZO = 'Via Roma', NUMEROCIVICO = '5', CAP = '20100', CITTA = 'Milano', "
                       "PROVINCIA = 'MI' WHERE CODICE = '1000'"));
    rinfresca();
    TStDDTForm& d = dialogo(id);
    messaggi.answer(plat::mrNo);
    d.Etichette->StampaEtichettaWindows();
    EXPECT_EQ(etichette, QStringList{QStringLiteral("1:Costruzioni Meccaniche Lombarde :1 di 1")});
    const QString c = QStringLiteral("RAGSOC2 || '|' || INDIRIZZO || '|' || CITTACAPPROVV || '|' || INFO3");
    // The session is known but its rows are already gone, which is why the later checks read them
    // while the request is being handled.
    EXPECT_EQ(righe(QStringLiteral("ST_DDT_ETIC"), sessioneEtichette, c), QStringList()) << "rows deleted after the print";
    // The queue cuts after the 32nd character.
    d.Etichette->ButtonAggCodaEtichClick();
    // No postcode or province is set for the destination, so CITTACAPPROVV is the bare town. The
    // apostrophe of INFO3 is stored as an acute accent.
    EXPECT_EQ(val(QStringLiteral("SELECT RAGSOC1 || '|' || RAGSOC2 || '|' || INDIRIZZO || '|' || CITTACAPPROVV || '|' || INFO3 "
                                 "FROM CODAETICHIND")),
              QString::fromUtf8("Costruzioni Meccaniche Lombarde |S.p.A|Via Dest 1|Lodi|Rif. d´ordine"));

    // A name holding a carriage return splits there; "iDeM" takes the party.
    sql(QStringLiteral("DELETE FROM CODAETICHIND"));
    sql(QStringLiteral("UPDATE DDT SET RAGSOCDEST = 'Officine Riunite' || ASCII_CHAR(13) || 'di Bergamo e Brescia Srl' WHERE ID = %1")
            .arg(id));
    rinfresca();
    TStDDTForm& e = dialogo(id);
    // An optional tells a hook that did not run from one that ran and found no rows. The local
    // variable hides the fixture's member of the same name, hence the this-> on the hook.
    std::optional<QStringList> durante;
    this->durante = [&](const QString& t) {
        // The session code is taken out of the request's own text, from after "CODICESESSIONE=" up
        // to the next "<", because the rows are stored under it.
        const QString s = t.section(QStringLiteral("CODICESESSIONE="), 1).section(QLatin1Char('<'), 0, 0);
        durante = righe(QStringLiteral("ST_DDT_ETIC"), s, QStringLiteral("RAGSOC1 || '|' || RAGSOC2"));
    };
    messaggi.answer(plat::mrNo);
    e.Etichette->StampaEtichettaWindows();
    ASSERT_TRUE(durante);
    EXPECT_EQ(*durante, QStringList{QStringLiteral("1:Officine Riunite|di Bergamo e Brescia Srl")});
    sql(QStringLiteral("UPDATE DDT SET RAGSOCDEST = 'iDeM' WHERE ID = %1").arg(id));
    rinfresca();
    TStDDTForm& f = dialogo(id);
    // Emptied before the next print, or the rows read during the previous one would satisfy the
    // assertion below.
    durante.reset();
    this->durante = [&](const QString& t) {
        const QString s = t.section(QStringLiteral("CODICESESSIONE="), 1).section(QLatin1Char('<'), 0, 0);
        durante = righe(QStringLiteral("ST_DDT_ETIC"), s, QStringLiteral("RAGSOC1 || '|' || INDIRIZZO || '|' || CITTACAPPROVV"));
    };
    messaggi.answer(plat::mrNo);
    f.Etichette->StampaEtichettaWindows();
    ASSERT_TRUE(durante);
    // The note still holds "Via Dest 1", but with "iDeM" as the name both name and address come
    // from customer 1000. The street number follows after a comma.
    EXPECT_EQ(*durante, QStringList{QStringLiteral("1:Rossi Spa|Via Roma, 5|20100 Milano (MI)")});
}

// The queue holds one row per document with its parcels and copies; the labels are worked out at
// printing. The test goes through an empty queue, printing, positions across documents, another
// user's rows and the reset.
TEST_F(EtichetteDDT, QueueAddsCountsParcelsPrintsEveryLabelAndResets)
{
    const qint64 a = notaConRiga(), b = notaConRiga();
    TStDDTForm& d = dialogo(a);
    // Empty queue: print and reset only warn.
    d.Etichette->ButtonStampaCodaEticClick();
    d.Etichette->ButtonAzzeraCodaEticClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Attenzione: non risultano presenti etichette in coda"),
                                             QStringLiteral("Attenzione: non risultano presenti etichette in coda")}));
    EXPECT_TRUE(richieste.isEmpty());
    messaggi.clear();
    d.EditNumEtichette->setValue(2);
    d.EditCopieEticPerCollo->setValue(3);
    d.Etichette->ButtonAggCodaEtichClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Etichetta aggiunta alla coda")});
    // Copies do not count: 2 parcels of 3 copies are 2 in the queue, while printing them gives 2 x
    // 3 = 6 labels.
    EXPECT_EQ(d.Etichette->ConteggiaEtichetteInCoda(), 2);
    EXPECT_EQ(d.Etichette->LabelTotEtichCoda->text(), QStringLiteral("2"));
    messaggi.clear();
    // Six labels from position 1 make the next start 3, so the run asks whether to store it.
    messaggi.answer(plat::mrNo);
    d.Etichette->ButtonStampaCodaEticClick();
    EXPECT_EQ(etichette.size(), 6);
    EXPECT_EQ(etichette.first(), QStringLiteral("1:Rossi Spa:1 di 2"));
    // Copies of a parcel follow one another: positions 1 to 3 are parcel 1, and the fourth label
    // is the first of parcel 2.
    EXPECT_EQ(etichette.at(3), QStringLiteral("4:Rossi Spa:2 di 2"));
    EXPECT_EQ(codaUtente(), 1) << "printing keeps the queue";
    EXPECT_EQ(righeTabella(QStringLiteral("ST_DDT_ETIC")), 0);

    // Two documents of 1 x 1 from position 1: the next position is 3.
    sql(QStringLiteral("DELETE FROM CODAETICHIND"));
    rinfresca();
    d.EditNumEtichette->setValue(1);
    d.EditCopieEticPerCollo->setValue(1);
    d.Etichette->ButtonAggCodaEtichClick();
    dialogo(b).Etichette->ButtonAggCodaEtichClick();
    qint64 prossima = 0;
    d.Etichette->EditNEticPartenza->setValue(1);
    // Fills the table without printing it. Positions run on from one document to the next, the
    // first taking 1 and the second 2, and prossima comes back as the first position after them.
    ASSERT_TRUE(d.Etichette->StEtic_PopolaTabellaDaCoda(prossima));
    EXPECT_EQ(prossima, 3);
    // No print follows this fill, so its rows have to be removed here.
    d.Etichette->StEtic_SvuotaTabella();
    // Another user's queue is not this one's.
    sql(QStringLiteral("INSERT INTO CODAETICHIND (UTENTE, RAGSOC1, NCOPIE, NETICHPERCOLLO) VALUES ('999', 'Altro', 5, 1)"));
    rinfresca();
    EXPECT_EQ(d.Etichette->ConteggiaEtichetteInCoda(), 2);

    // Enter on the question keeps the queue: its default is No.
    messaggi.clear();
    // No answer is prepared, so the question takes its default. Both queued documents stay and the
    // closing notice does not appear.
    d.Etichette->ButtonAzzeraCodaEticClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Azzerare la coda di stampa?")});
    EXPECT_EQ(codaUtente(), 2);
    messaggi.clear();
    // Two answers in the order they are used: Yes to the question, then OK to the notice that the
    // queue is empty.
    messaggi.answer(plat::mrYes);
    messaggi.answer(plat::mrOk);
    d.Etichette->ButtonAzzeraCodaEticClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{QStringLiteral("Azzerare la coda di stampa?"), QStringLiteral("Coda di stampa azzerata")}));
    EXPECT_EQ(codaUtente(), 0);
    // The row left is the one of user 999: the reset deletes by user and does not empty the table.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM CODAETICHIND")), QStringLiteral("1"));
    EXPECT_EQ(d.Etichette->LabelTotEtichCoda->text(), QStringLiteral("0"));
}

TEST_F(EtichetteDDT, QueueColumnsOfAnOlderArchiveAreWidened)
{
    // The table is replaced by one with narrower address columns, standing for an archive set up
    // earlier.
    sql(QStringLiteral("DROP TABLE CODAETICHIND"));
    sql(QStringLiteral("CREATE TABLE CODAETICHIND (UTENTE VARCHAR(10), RAGSOC1 VARCHAR(32), RAGSOC2 VARCHAR(32), "
                       "INDIRIZZO VARCHAR(40), CAP VARCHAR(10), CITTA VARCHAR(30), PROVINCIA VARCHAR(4), NAZIONE VARCHAR(32), "
                       "CITTACAPPROVV VARCHAR(50), NCOPIE INTEGER, NETICHPERCOLLO INTEGER, IDDOC INTEGER, LINEADOC VARCHAR(10), "
                       "DICITURAORDINE VARCHAR(20), ESPONITOTALE SMALLINT, INFO3 VARCHAR(50))"));
    rinfresca();
    // Opening the dialog is enough to widen the columns: INDIRIZZO goes from 40 to 74, CITTA from
    // 30 to 64 and CITTACAPPROVV from 50 to 80, with no message to the user.
    dialogo(notaConRiga());
    for (const auto& [colonna, larghezza] : {std::pair{"INDIRIZZO", "74"}, std::pair{"CITTA", "64"}, std::pair{"CITTACAPPROVV", "80"}})
        EXPECT_EQ(val(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON "
                                     "F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'CODAETICHIND' AND "
                                     "R.RDB$FIELD_NAME = '%1'").arg(QLatin1String(colonna))),
                  QLatin1String(larghezza));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

// With the packing list on, each label stands for a carton in PKLISTCOLLI, so CheckColliPkList
// brings the cartons in line with the labels asked before anything is printed. It returns false
// when the run must not go on.
TEST_F(EtichetteDDT, PackingListCartonsFollowTheLabelsAsked)
{
    impostazione(QStringLiteral("AbilitaPackingList"), QStringLiteral("1"));
    const qint64 id = notaConRiga();
    // Cartons marked as cancelled are not counted; a null ANNULLATO means not cancelled.
    auto cartoni = [&] {
        return val(QStringLiteral("SELECT COUNT(*) FROM PKLISTCOLLI WHERE IDDOC = %1 AND (ANNULLATO IS NULL OR ANNULLATO = 0)").arg(id))
            .toInt();
    };
    // The totals are listed in order of ID, so one string shows how many cartons there are and
    // what each holds.
    auto totali = [&] {
        return val(QStringLiteral("SELECT LIST(TOTCOLLIDOC, ',') FROM (SELECT TOTCOLLIDOC FROM PKLISTCOLLI WHERE IDDOC = %1 ORDER BY ID)")
                       .arg(id));
    };
    {
        // No carton, 2 labels, the total shown: two cartons with total 2.
        TStDDTForm& d = dialogo(id);
        EXPECT_TRUE(d.Etichette->CheckEsponiTotColli->isVisibleTo(&d));
        d.EditNumEtichette->setValue(2);
        EXPECT_TRUE(d.Etichette->CheckColliPkList());
        EXPECT_EQ(cartoni(), 2);
        EXPECT_EQ(totali(), QStringLiteral("2,2"));
        EXPECT_EQ(d.Etichette->LabelTotEtichSt->text(), QStringLiteral("2"));
        // Another note, the total not shown: -1 on its cartons.
        const qint64 altra = notaConRiga();
        rinfresca();
        TStDDTForm& e = dialogo(altra);
        e.EditNumEtichette->setValue(2);
        e.Etichette->CheckEsponiTotColli->setChecked(false);
        EXPECT_TRUE(e.Etichette->CheckColliPkList());
        EXPECT_EQ(val(QStringLiteral("SELECT LIST(TOTCOLLIDOC, ',') FROM PKLISTCOLLI WHERE IDDOC = %1").arg(altra)),
                  QStringLiteral("-1,-1"));
    }
    {
        // 2 and 2: the same print again.
        TStDDTForm& d = dialogo(id);
        // A dialog opened again starts from the cartons already stored, 2 here, so printing
        // unchanged repeats the same labels.
        EXPECT_EQ(d.EditNumEtichette->value(), 2);
        EXPECT_TRUE(d.Etichette->CheckColliPkList());
        EXPECT_EQ(messaggi.texts().last(),
                  QStringLiteral("Sono già state stampate le etichette colli per questo documento: verrà effettuata la stessa stampa"));
        // 2 and 4: two more after the question, the totals to be recounted.
        d.EditNumEtichette->setValue(4);
        messaggi.answer(plat::mrYes);
        EXPECT_TRUE(d.Etichette->CheckColliPkList());
        EXPECT_EQ(messaggi.texts().last(),
                  QStringLiteral("La ristampa delle etichette aggiungerà 2 etichette a quelle già presenti. Continuare?"));
        EXPECT_EQ(cartoni(), 4);
        // The two earlier cartons held a total of 2, which is wrong once there are four. All four
        // go to -1, and the box showing the total is unticked and disabled.
        EXPECT_EQ(totali(), QStringLiteral("-1,-1,-1,-1"));
        EXPECT_FALSE(d.Etichette->CheckEsponiTotColli->isChecked());
        EXPECT_FALSE(d.Etichette->CheckEsponiTotColli->isEnabled());
    }
    // Two of the four hold articles; one asked: 3 would go, only 2 are free.
    sql(QStringLiteral("CREATE TABLE PKLISTARTICOLI (IDCOLLO INTEGER, ARTICOLO VARCHAR(30), QUANTITA DECIMAL(15,3))"));
    // The first two cartons by ID get an article, which keeps them from being removed.
    sql(QStringLiteral("INSERT INTO PKLISTARTICOLI (IDCOLLO, ARTICOLO, QUANTITA) SELECT FIRST 2 ID, 'ART1', 1 "
                       "FROM PKLISTCOLLI WHERE IDDOC = %1 ORDER BY ID").arg(id));
    rinfresca();
    {
        TStDDTForm& d = dialogo(id);
        d.EditNumEtichette->setValue(1);
        // Going from 4 cartons to 1 means removing 3. Two are empty, so 3 - 2 = 1 must be freed by
        // the user first. The refusal is total: the two empty cartons stay as well.
        EXPECT_FALSE(d.Etichette->CheckColliPkList());
        EXPECT_EQ(messaggi.texts().last(),
                  QStringLiteral("Attenzione: per la stampa di 1 etichette è necessario prima eliminare 1 colli associati al packing list"));
        EXPECT_EQ(cartoni(), 4);
        // Labels of 4 parcels carry the cartons' codes in order.
        d.EditNumEtichette->setValue(4);
        QStringList colli;
        this->durante = [&](const QString& t) {
            const QString sessione = t.section(QStringLiteral("CODICESESSIONE="), 1).section(QLatin1Char('<'), 0, 0);
            colli = righe(QStringLiteral("ST_DDT_ETIC"), sessione, QStringLiteral("CODICECOLLO"));
        };
        d.Etichette->StampaEtichettaWindows();
        // The expected codes are read by PROGINCOLLIDOC, the carton's number within the document:
        // label 1 must carry the code of carton 1, and so on to 4.
        QStringList codici;
        for (int n = 1; n <= 4; ++n)
            codici << QStringLiteral("%1:").arg(n) +
                          val(QStringLiteral("SELECT CODICE FROM PKLISTCOLLI WHERE IDDOC = %1 AND PROGINCOLLIDOC = %2").arg(id).arg(n));
        EXPECT_EQ(colli, codici);
    }
}

// A run fills the label table in one transaction and sends the request after it. The trigger
// refuses position 3, when positions 1 and 2 are already inserted, so rows left behind would show
// a missing rollback.
TEST_F(EtichetteDDT, AFailedFillRollsBackAndSendsNothing)
{
    const qint64 id = notaConRiga();
    TStDDTForm& d = dialogo(id);
    d.EditNumEtichette->setValue(4);
    // Queued before the trigger exists, so that the print from the queue has four labels to fail
    // on too.
    d.Etichette->ButtonAggCodaEtichClick();
    sql(QStringLiteral("CREATE EXCEPTION E_ETICHETTE 'posizione rifiutata'"));
    sql(QStringLiteral("CREATE TRIGGER T_ETICHETTE FOR ST_DDT_ETIC BEFORE INSERT AS BEGIN "
                       "IF (NEW.NUMEROPROGRESSIVO = 3) THEN EXCEPTION E_ETICHETTE; END"));
    rinfresca();
    const QString errore =
        QStringLiteral("Errore interno durante il riversamento dei dati nella tabella temporanea di stampa etichette");
    messaggi.clear();
    d.Etichette->StampaEtichettaWindows();
    // The direct print and the print from the queue fail alike, each with its own message.
    d.Etichette->ButtonStampaCodaEticClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{errore, errore}));
    EXPECT_TRUE(richieste.isEmpty());
    EXPECT_EQ(righeTabella(QStringLiteral("ST_DDT_ETIC")), 0) << "positions 1-2 rolled back";
    // The flag must be off again after a failure; the same dialog prints once the trigger is
    // dropped.
    EXPECT_FALSE(d.Etichette->InElaborazione);
    EXPECT_EQ(codaUtente(), 1);
    // The next run, once the table takes rows again, prints.
    sql(QStringLiteral("DROP TRIGGER T_ETICHETTE"));
    rinfresca();
    messaggi.clear();
    messaggi.answer(plat::mrNo);
    d.Etichette->StampaEtichettaWindows();
    EXPECT_EQ(etichette.size(), 4);
}

// Rows a failed delete left are deleted before the dialog's next run: while
// they cannot be, the run is refused and sends nothing; once they can, the
// run prints and leaves no row of any earlier one.
TEST_F(EtichetteDDT, ASecondRunDeletesTheRowsAnEarlierRunLeft)
{
    const qint64 id = notaConRiga();
    TStDDTForm& d = dialogo(id);
    d.EditNumEtichette->setValue(2);
    // Tied to the question's text and not to its turn, because the runs below also show messages
    // about the failed delete.
    messaggi.answerWhen(QStringLiteral("Aggiornare il numero iniziale"), plat::mrNo);
    sql(QStringLiteral("CREATE EXCEPTION E_CANCELLAZIONE 'cancellazione rifiutata'"));
    sql(QStringLiteral("CREATE TRIGGER T_CANCELLAZIONE FOR ST_DDT_ETIC BEFORE DELETE AS BEGIN EXCEPTION E_CANCELLAZIONE; END"));
    rinfresca();
    d.Etichette->StampaEtichettaWindows();
    // The delete comes after the print, so the first run still sends its request, and its two rows
    // remain under the session kept in prima.
    ASSERT_EQ(richieste.size(), 1);
    const QString prima = sessioneEtichette;
    EXPECT_EQ(righe(QStringLiteral("ST_DDT_ETIC"), prima, QStringLiteral("RAGSOC1")).size(), 2);
    EXPECT_GE(messaggi.find(QStringLiteral("cancellazione rifiutata")), 0) << messaggi.texts().join(QLatin1Char('|')).toStdString();

    // Still refused: nothing sent, nothing written.
    messaggi.clear();
    richieste.clear();
    d.Etichette->StampaEtichettaWindows();
    EXPECT_TRUE(richieste.isEmpty());
    ASSERT_EQ(messaggi.texts().size(), 1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // Only the beginning is compared, since the text after the line break tells the cause.
    EXPECT_TRUE(messaggi.texts().first().startsWith(
        QStringLiteral("Errore interno durante l'azzeramento della tabella di appoggio per la stampa etichette:\n")));
    // Still the two rows of the first run: the refused one stopped before inserting its own.
    EXPECT_EQ(righeTabella(QStringLiteral("ST_DDT_ETIC")), 2);

    sql(QStringLiteral("DROP TRIGGER T_CANCELLAZIONE"));
    rinfresca();
    messaggi.clear();
    d.Etichette->StampaEtichettaWindows();
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_NE(sessioneEtichette, prima);
    EXPECT_EQ(etichette.size(), 2);
    // The last run prints under a new session, yet the rows of the first session are gone too: the
    // clean-up covers what earlier runs of this dialog left.
    EXPECT_EQ(righeTabella(QStringLiteral("ST_DDT_ETIC")), 0);
    EXPECT_EQ(messaggi.find(QStringLiteral("Errore")), -1) << messaggi.texts().join(QLatin1Char('|')).toStdString();
}

// A reader may print what exists but not change the queue, the cartons or the stored start
// position. The refusal is checked on the buttons and again in their handlers.
TEST_F(EtichetteDDT, AReadOnlyProfilePrintsLabelsAndChangesNothing)
{
    impostazione(QStringLiteral("AbilitaPackingList"), QStringLiteral("1"));
    impostazione(QStringLiteral("NumeroEtichettaIniziale"), QStringLiteral("2"));
    const qint64 id = notaConRiga();
    const int lettore = inst.addUser(QStringLiteral("lettore"), QString(), 150);
    // The row is stored by SQL because the reader cannot add one. It must still be there after the
    // reset is refused.
    sql(QStringLiteral("INSERT INTO CODAETICHIND (UTENTE, RAGSOC1, NCOPIE, NETICHPERCOLLO) VALUES ('%1', 'Altro', 1, 1)").arg(lettore));
    comeUtente(lettore);
    rinfresca();
    TStDDTForm& d = dialogo(id);
    d.CheckStampaEtichetta->setChecked(true);
    d.Etichette->CheckStampaEtichettaClick();
    EXPECT_FALSE(d.Etichette->ButtonAggCodaEtich->isEnabled());
    EXPECT_FALSE(d.Etichette->ButtonAzzeraCodaEtic->isEnabled());
    EXPECT_TRUE(d.Etichette->ButtonStampaCodaEtic->isEnabled());
    const QString solaLettura = QString::fromUtf8("Il profilo dell'utente consente la sola consultazione: l'operazione non è consentita");
    // Calling the handlers directly passes over the disabled buttons, so each must refuse by
    // itself, with the same message.
    d.Etichette->ButtonAggCodaEtichClick();
    d.Etichette->ButtonAzzeraCodaEticClick();
    EXPECT_EQ(messaggi.texts(), (QStringList{solaLettura, solaLettura}));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM CODAETICHIND")), QStringLiteral("1"));
    // No carton yet: they would be made, so nothing prints.
    messaggi.clear();
    d.Etichette->StampaEtichettaWindows();
    EXPECT_EQ(messaggi.texts(), QStringList{QString::fromUtf8("Il profilo dell'utente consente la sola consultazione: i colli del "
                                                              "packing list non possono essere modificati")});
    EXPECT_TRUE(richieste.isEmpty());
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM PKLISTCOLLI")), QStringLiteral("0"));
    // Without the packing list the labels print; the next start is not asked.
    sql(QStringLiteral("UPDATE TABX SET TESTO = '0' WHERE NOME = 'AbilitaPackingList'"));
    rinfresca();
    TStDDTForm& e = dialogo(id);
    messaggi.clear();
    e.Etichette->StampaEtichettaWindows();
    // The last label is at position 2, so the next start would be 3 and a writer would be asked.
    // Here no question appears and the setting stays at 2.
    EXPECT_EQ(etichette, (QStringList{QStringLiteral("1:-:-"), QStringLiteral("2:Rossi Spa:1 di 1")}));
    EXPECT_TRUE(messaggi.texts().isEmpty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(val(QStringLiteral("SELECT TESTO FROM TABX WHERE NOME = 'NumeroEtichettaIniziale'")), QStringLiteral("2"));
}

// The same steps run for a writer and for a reader, so each difference between them comes from the
// profile alone.
TEST_F(EtichetteDDT, TheLayoutDesignerAndTheMailSettingsAreOffForAReadOnlyProfile)
{
    const qint64 id = notaConRiga();
    const int lettore = inst.addUser(QStringLiteral("lettore"), QString(), 150);
    for (const int u : {utente, lettore}) {
        const bool legge = u == lettore;
        SCOPED_TRACE(legge ? "lettore" : "scrive");
        comeUtente(u);
        rinfresca();
        TStDDTForm& d = dialogo(id);
        // Uses click() and not setChecked(), because setChecked() does not emit the clicked
        // signal.
        d.CheckStampaEtichetta->click();
        for (QWidget* w : std::initializer_list<QWidget*>{d.ButtonAnteprima, d.ButtonStampa, d.ButtonExportPDF,
                                                          d.Etichette->ButtonStampaEtichetta})
            EXPECT_TRUE(w->isEnabled());
        for (QWidget* w : std::initializer_list<QWidget*>{d.ButtonEdita, d.ButtonImpoMail, d.Etichette->CheckEditaReportEticInd})
            EXPECT_EQ(w->isEnabled(), !legge);
        // Reached all the same, the designer is refused and opens nothing.
        messaggi.clear();
        richieste.clear();
        if (legge) {
            d.ButtonEditaClick();
            d.ButtonImpoMailClick();
            EXPECT_EQ(messaggi.texts(), (QStringList{kUtenteNonAbilitato, kUtenteNonAbilitato}));
            EXPECT_TRUE(richieste.isEmpty());
        }
        // A ticked "Edita report etic." opens the label designer for a writer
        // only; the reader gets the preview.
        d.Etichette->CheckEditaReportEticInd->setChecked(true);
        messaggi.answer(plat::mrNo);
        d.Etichette->StampaEtichettaWindows();
        ASSERT_FALSE(richieste.isEmpty());
        // One of the two tags is "1" and the other missing: the designer for the writer, the
        // preview for the reader.
        EXPECT_EQ(tag(richieste.last(), "EditaReportDiretto"), legge ? QString() : QStringLiteral("1"));
        EXPECT_EQ(tag(richieste.last(), "AnteprimaDiretta"), legge ? QStringLiteral("1") : QString());
        // The reader's print marks nothing; the writer's marks the note.
        sql(QStringLiteral("UPDATE DDT SET STAMPATO = '0' WHERE ID = %1").arg(id));
        messaggi.clear();
        d.ButtonStampa->click();
        EXPECT_EQ(val(QStringLiteral("SELECT STAMPATO FROM DDT WHERE ID = %1").arg(id)), legge ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

// ------------------------------------------------------------------ the invoice dialog

class EtichetteFatture : public EtichetteDDT {
protected:
    // The base class prepares the archive, so it goes first; the invoice tables are then added as
    // a schema step, before a test opens the dialog that needs them.
    void SetUp() override
    {
        EtichetteDDT::SetUp();
        inst.companyStep(QStringLiteral("StampaFatture"), [&] {
            lineeFatture();
            Schema s;
            DichiaraSchemaStampaFatture(s);
            inst.applyCompanySchema(s);
        });
        impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
    }
    // The invoice dialogs are destroyed before the base class takes down what they were opened on.
    void TearDown() override
    {
        fatture.clear();
        EtichetteDDT::TearDown();
    }
    // The dialogs are kept until TearDown. The vector holds pointers, so a reference returned here
    // stays valid when later calls make it grow.
    TStFattureForm& fattura(qint64 id)
    {
        rinfresca();
        fatture.push_back(std::make_unique<TStFattureForm>(nullptr, false, QString::number(id), modulo()));
        return *fatture.back();
    }
    std::vector<std::unique_ptr<TStFattureForm>> fatture;
};

// Invoices use ST_FT_ETIC for their labels but share CODAETICHIND with the notes. The label count
// starts at the invoice's COLLI, here 2.
TEST_F(EtichetteFatture, InvoiceLabelsCutNamesAndItsScriptKnowsFewerTags)
{
    const qint64 id = testataFattura(false);
    rigaFattura(false, id, 1, QStringLiteral("ART1"), QStringLiteral("Riga"), 1, 10);
    sql(QStringLiteral("UPDATE FATTURE SET RAGSOCDEST = 'Costruzioni Meccaniche Lombarde S.p.A', COLLI = 2 WHERE ID = %1").arg(id));
    modello(QStringLiteral("EticIndCli.TXT"), "<DESTINATARIO>|<DESTINATARIO1>|<INTESTATARIO>|<NDOC>");
    TStFattureForm& f = fattura(id);
    EXPECT_EQ(f.EditNumEtichette->value(), 2);
    messaggi.answer(plat::mrNo);
    f.Etichette->StampaEtichettaWindows();
    EXPECT_EQ(tabellaEtichette, QStringLiteral("ST_FT_ETIC"));
    EXPECT_EQ(etichette, (QStringList{QStringLiteral("1:Costruzioni Meccaniche Lombarde :1 di 2"),
                                      QStringLiteral("2:Costruzioni Meccaniche Lombarde :2 di 2")}));
    EXPECT_EQ(righeTabella(QStringLiteral("ST_FT_ETIC")), 0);
    // The script puts in the whole name, not cut at 32 characters, and the document number.
    // DESTINATARIO1 and INTESTATARIO are not among its tags here and stay in the text as written.
    EXPECT_EQ(f.Etichette->GetScriptEtichetta(),
              QStringLiteral("Costruzioni Meccaniche Lombarde S.p.A|<DESTINATARIO1>|<INTESTATARIO>|0001\r\n"));
    // The queue of invoices and notes is one.
    f.Etichette->ButtonAggCodaEtichClick();
    // The dialog of a note counts the 2 parcels queued from the invoice, as the count goes by user
    // and not by kind of document.
    EXPECT_EQ(dialogo(notaConRiga()).Etichette->ConteggiaEtichetteInCoda(), 2);
    EXPECT_EQ(val(QStringLiteral("SELECT RAGSOC2 FROM CODAETICHIND")), QStringLiteral("S.p.A"));
}

TEST_F(EtichetteFatture, AFailedQueueAddOfAnInvoiceKeepsItsStatement)
{
    QTemporaryDir stato;
    // Points the state folder to a temporary directory, so that Errore.sql is written there and
    // not in the account running the tests.
    qputenv("XDG_STATE_HOME", stato.path().toUtf8());
    const qint64 id = testataFattura(false);
    sql(QStringLiteral("CREATE EXCEPTION E_CODA 'coda bloccata'"));
    sql(QStringLiteral("CREATE TRIGGER T_CODA FOR CODAETICHIND BEFORE INSERT AS BEGIN EXCEPTION E_CODA; END"));
    TStFattureForm& f = fattura(id);
    messaggi.clear();
    f.Etichette->ButtonAggCodaEtichClick();
    EXPECT_EQ(messaggi.texts(), QStringList{QStringLiteral("Errore interno durante l'aggiornamento della coda")});
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM CODAETICHIND")), QStringLiteral("0"));
    QFile errore(QDir(CartellaErroreSql()).filePath(QStringLiteral("Errore.sql")));
    ASSERT_TRUE(errore.open(QIODevice::ReadOnly));
    // The user sees a general message, while the statement that failed is kept in the file for
    // support.
    EXPECT_TRUE(QString::fromUtf8(errore.readAll()).contains(QStringLiteral("INSERT INTO CODAETICHIND")));
    // The total shown must follow the stored queue, which is still empty after the failed insert.
    EXPECT_EQ(f.Etichette->LabelTotEtichCoda->text(), QStringLiteral("0"));
    qunsetenv("XDG_STATE_HOME");
}

} // namespace
