#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "framework/context/TabXForm.h"
#include "documents/transport_notes/editor/StampaDDT.h"
#include "framework/ui/register/ApriFinestre.h"
#include "printing/notes/TabelleStampaDDT.h"
#include "printing/notes/tests/StampaDDTProva.h"
#include "testing/core/TempDir.h"

using namespace warf;
using testing_support::TempFolder;

namespace {

class StDDTForm : public testing_support::StampaDDTProva {
protected:
    // Asks the Firebird catalogue, so it sees what is in the database and not what the program
    // declares. The name must be in capitals, as Firebird stores unquoted names, and a table that
    // does not exist counts 0.
    int colonne(const char* tabella)
    {
        return val(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1'").arg(QLatin1String(tabella)))
            .toInt();
    }
    // A note of `n` rows "ART1" of quantity 1 at price 10.
    qint64 notaDi(int n)
    {
        const qint64 id = nota(false);
        for (int i = 1; i <= n; ++i) riga(false, id, i, QStringLiteral("ART1"), QStringLiteral("Riga %1").arg(i), 1, 10);
        return id;
    }
    // Joins one column of a session's rows with bars, in print order. The extra condition is
    // pasted after the WHERE and must start with AND; ordering by page and line lets the one-row
    // queries walk through the rows without repeats.
    QString righeDi(const QString& s, const QString& colonna, const QString& dove = QString())
    {
        QStringList v;
        const int n = val(QStringLiteral("SELECT COUNT(*) FROM ST_DDT_R WHERE CODICESESSIONE = %1 %2").arg(s, dove)).toInt();
        for (int i = 0; i < n; ++i)
            v << val(QStringLiteral("SELECT %1 FROM ST_DDT_R WHERE CODICESESSIONE = %2 %3 ORDER BY NPAGINA, NRIGA ROWS %4 TO %4")
                         .arg(colonna, s, dove, QString::number(i + 1)));
        return v.join(QLatin1Char('|'));
    }
};

// ------------------------------------------------------------------ tables

TEST_F(StDDTForm, TablesAreMadeWholeWidenedAndChosenByTheModelsExactName)
{
    const qint64 id = notaDi(1);
    dialogo(id);
    EXPECT_EQ(colonne("ST_DDT_T"), int(TabellaStDDTTestate().columns.size()));
    EXPECT_EQ(colonne("ST_DDT_R"), int(TabellaStDDTRighe().columns.size()));
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ST_DDT_T' "
                                 "AND RDB$FIELD_NAME = 'INFO3'")), QStringLiteral("1"));

    // An archive of an older print: a short payment description, no picture.
    dialoghi.clear();
    rinfresca();
    // Firebird will not drop a table that is still in use, hence the dialogs are let go before
    // this point.
    sql(QStringLiteral("DROP TABLE ST_DDT_T"));
    // Holds the key and one column of 30 characters; after the next opening that column must
    // measure 50.
    sql(QStringLiteral("CREATE TABLE ST_DDT_T (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, "
                       "DESCRIZIONEPAGAMENTO VARCHAR(30), CONSTRAINT ST_DDT_T_PK PRIMARY KEY (CODICESESSIONE, NPAGINA))"));
    sql(QStringLiteral("ALTER TABLE ST_DDT_R DROP FILEIMMAGINE"));
    rinfresca();
    dialogo(id);
    EXPECT_EQ(val(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                 "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'ST_DDT_T' AND R.RDB$FIELD_NAME = 'DESCRIZIONEPAGAMENTO'")),
              QStringLiteral("50"));
    EXPECT_EQ(colonne("ST_DDT_R"), int(TabellaStDDTRighe().columns.size()));
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();

    // The model name is compared with its case, so Kelv2012 gets the standard tables, and the
    // second print gets them even under the exact name.
    struct Caso {
        const char* modello;
        bool stampa2;
        const char* testate;
    } casi[] = {{"KELV2012", false, "ST_DDT_2_T"}, {"Kelv2012", false, "ST_DDT_T"}, {"KELV2012", true, "ST_DDT_T"},
                {"", false, "ST_DDT_T"}, {"VORNA", false, "ST_DDT_T"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.modello);
        const auto coppia = TabelleStampaDDT(QString::fromLatin1(c.modello), c.stampa2);
        EXPECT_EQ(coppia.at(0).name, QString::fromLatin1(c.testate));
    }
    sql(QStringLiteral("UPDATE LINEE SET MODELLOPERSONALIZZAZIONI = 'KELV2012' WHERE NOME = 'DDT1'"));
    rinfresca();
    TStDDTForm& k = dialogo(id);
    EXPECT_EQ(k.TabellaStampaTestate, QStringLiteral("ST_DDT_2_T"));
    EXPECT_EQ(colonne("ST_DDT_2_R"), int(TabellaStDDT2Righe().columns.size()));
}

// ------------------------------------------------------------------ set-up

TEST_F(StDDTForm, SetUpReadsTheSettingsOfTheNoteKind)
{
    sql(QStringLiteral("INSERT INTO VETTORI (CODICE, DESCRIZIONE) VALUES ('V1', 'Corriere')"));
    const qint64 conVettore = notaDi(1);
    sql(QStringLiteral("UPDATE DDT SET VETTORE = 'V1' WHERE ID = %1").arg(conVettore));
    // Three settings for the same quantity, told apart by the kind of note: 18 with a carrier, 12
    // for incoming, and for the plain note a text that is no number, which falls back to 25.
    impostazione(QStringLiteral("NumeroRigheDDTVPerPagina"), QStringLiteral("18"), utente);
    impostazione(QStringLiteral("NumeroRigheDDTPerPagina"), QStringLiteral("abc"), utente);
    impostazione(QStringLiteral("NumeroRigheDDTCarPerPagina"), QStringLiteral("12"), utente);
    impostazione(QStringLiteral("MettiPrezziDCAR"), QStringLiteral("1"), utente);
    parametro(QStringLiteral("NCopieDDTV"), QStringLiteral("3"));
    parametro(QStringLiteral("BinDir"), QStringLiteral("/p/"));
    {
        TStDDTForm& d = dialogo(conVettore);
        EXPECT_TRUE(d.ConVettore);
        EXPECT_EQ(d.PercorsoReport, QStringLiteral("/p/Report/DDTV.LST"));
        EXPECT_EQ(d.RighePerPagina, 18);
        EXPECT_EQ(d.NumeroCopie, 3);
    }
    const qint64 senza = notaDi(1);
    EXPECT_EQ(dialogo(senza).RighePerPagina, 25);   // "abc"
    // A report named on the line replaces the standard file name. REPORT1 is used until
    // NRREPORTDEF of type DDTV says 2, which switches to REPORT2.
    sql(QStringLiteral("UPDATE LINEE SET REPORT1 = 'BOLLAX', REPORT2 = 'BOLLAV' WHERE NOME = 'DDT1'"));
    rinfresca();
    EXPECT_EQ(dialogo(senza).PercorsoReport, QStringLiteral("/p/Report/BOLLAX.LST"));
    sql(QStringLiteral("UPDATE TIPIDOC SET NRREPORTDEF = 2 WHERE TIPODOCUMENTO = 'DDTV'"));
    rinfresca();
    EXPECT_EQ(dialogo(senza).PercorsoReport, QStringLiteral("/p/Report/BOLLAV.LST"));

    const qint64 carico = nota(true);
    rinfresca();
    TStDDTForm& c = dialogo(carico, true);
    EXPECT_EQ(c.PercorsoReport, QStringLiteral("/p/Report/DDTCAR.LST"));
    EXPECT_EQ(c.RighePerPagina, 12);
    EXPECT_TRUE(c.CheckMettiPrezzi->isChecked());
    EXPECT_EQ(c.TipoCliFor, QStringLiteral("F"));
}

TEST_F(StDDTForm, ProfilePriceTagsAndAnUnknownPrinter)
{
    const qint64 id = notaDi(1);
    // Two tags that disagree, written in different case: the closing NO is the one that counts.
    sql(QStringLiteral("UPDATE CLIENTI SET NOTETECNICHE = 'x <prezziinddt=si> y <PREZZIINDDT=NO>' WHERE CODICE = '1000'"));
    // The printer's name is the part before the first comma. No such printer is found, so the
    // dialog warns and leaves StampanteDocumento empty, which means the system default.
    impostazione(QStringLiteral("StampanteDDT"), QStringLiteral("nessuna,Driver,usb://x"), utente);
    TStDDTForm& d = dialogo(id);
    EXPECT_EQ(d.PrezziInDDT, QStringLiteral("NO"));
    EXPECT_EQ(d.LabelPrezziInDDT->text(), QStringLiteral("ATTENZIONE: CLIENTE SETTATO CON METTI PREZZI MAI"));
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Attenzione! È stata impostata una stampante non valida.\n"
                                                 "Verrà utilizzata la stampante predefinita di sistema")));
    EXPECT_TRUE(d.StampanteDocumento.isEmpty());

    comeUtente(inst.addUser(QStringLiteral("banco"), QString(), 202));
    TStDDTForm& p = dialogo(id);
    QStringList visibili;
    // isHidden() tells whether a button itself was hidden; isVisible() would be false for all of
    // them as long as the dialog is not on screen.
    for (QPushButton* b : {p.ButtonAnteprima, p.ButtonStampa, p.ButtonStampaMultiOpz, p.ButtonEdita, p.ButtonMailConPdf,
                           p.ButtonMailConXls, p.ButtonImpoMail, p.ButtonExportPDF, p.ButtonChiudi})
        if (!b->isHidden()) visibili << b->text();
    EXPECT_EQ(visibili, (QStringList{QStringLiteral("&Anteprima"), QStringLiteral("&Stampa"), QStringLiteral("Ch&iudi")}));
}

// ------------------------------------------------------------------ copies

TEST_F(StDDTForm, CopyWordingByWeightAndCopy)
{
    // The weight is read as four digits, filled with zeros on the left, and a position matches
    // when its digit equals the copy number. So 12 becomes 0012: position 3 holds 1 and matches
    // copy 1, position 4 holds 2 and matches copy 2, position 1 holds 0 and does not match copy 1.
    struct Peso {
        const char* peso;
        int posizione, copia;
        bool atteso;
    } pesi[] = {{"4000", 1, 4, true}, {"0100", 2, 1, true}, {"12", 3, 1, true}, {"12", 4, 2, true}, {"12", 1, 1, false}, {"", 1, 1, false}};
    for (const Peso& p : pesi) {
        SCOPED_TRACE(p.peso);
        EXPECT_EQ(TStDDTForm::PesoIndicaCopia(QString::fromLatin1(p.peso), p.posizione, p.copia), p.atteso);
    }
    // Positions run against the copy number, 5 minus the copy, and do not go below 1: copy 4 reads
    // digit 1, copy 1 reads digit 4, and copy 7 reads digit 1 again.
    EXPECT_EQ(TStDDTForm::PosizionePeso(4), 1);
    EXPECT_EQ(TStDDTForm::PosizionePeso(1), 4);
    EXPECT_EQ(TStDDTForm::PosizionePeso(7), 1);

    impostazione(QStringLiteral("RigaAgg1"), QStringLiteral("COPIA MITTENTE"));
    impostazione(QStringLiteral("RigaAgg2"), QStringLiteral("COPIA VETTORE"));
    impostazione(QStringLiteral("PesoRigaAgg2"), QStringLiteral("4000"));
    TStDDTForm& d = dialogo(notaDi(1));
    d.NumeroCopie = 6;
    d.ButtonStampa->click();
    // Copies 1 and 2 have wordings of their own. Copy 4 has none but reads digit 1 of the weight
    // 4000, finds a 4 and takes over the second wording. Copies 5 and 6 read the same digit, find
    // no match and fall back to COPIA, as copy 3 does on digit 2.
    EXPECT_EQ(dicitureInviate, (QStringList{QStringLiteral("COPIA MITTENTE"), QStringLiteral("COPIA VETTORE"), QStringLiteral("COPIA"),
                                            QStringLiteral("COPIA VETTORE"), QStringLiteral("COPIA"), QStringLiteral("COPIA")}));
}

// ------------------------------------------------------------------ filler

TEST_F(StDDTForm, FortyLinesAtFifteenAPage)
{
    // Forty lines at fifteen a page make 15 + 15 + 10, so three headers, and the last page gets
    // blanks 11 to 14. A page of exactly 15 needs no blank, and a note without lines still gets
    // one page of 14 blanks.
    struct Caso {
        int righe;
        int testate;
        const char* ultimaPagina;   // line numbers of the last page, blanks marked b
    } casi[] = {{40, 3, "1..10 b11..14"}, {15, 1, "1..15"}, {0, 1, "b1..14"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.righe);
        // Set in the first case and left in place, so all three cases run at 15.
        if (c.righe == 40) impostazione(QStringLiteral("NumeroRigheDDTPerPagina"), QStringLiteral("15"), utente);
        const qint64 id = notaDi(c.righe);
        rinfresca();
        TStDDTForm& d = dialogo(id);
        // Fills the session without sending a request, so the rows stay readable until the test
        // deletes them below.
        ASSERT_TRUE(d.PopolaTabelle());
        const QString s = d.CodiceSessione;
        EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_DDT_T WHERE CODICESESSIONE = ") + s).toInt(), c.testate);
        // Pages before the last must be full of real lines, numbered from 1 again on each page.
        for (int p = 1; p < c.testate; ++p)
            EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_DDT_R WHERE CODICESESSIONE = %1 AND NPAGINA = %2 AND NRIGA BETWEEN 1 AND 15 "
                                         "AND DESCRIZIONE <> ' '").arg(s).arg(p)).toInt(), 15);
        const QString p = QString::number(c.testate);
        auto intervallo = [&](const QString& dove) {
            const QString r = righeDi(s, QStringLiteral("NRIGA"), QStringLiteral("AND NPAGINA = %1 AND %2").arg(p, dove));
            const QStringList l = r.split(QLatin1Char('|'), Qt::SkipEmptyParts);
            return l.isEmpty() ? QString() : l.first() + QStringLiteral("..") + l.last();
        };
        const QString piene = intervallo(QStringLiteral("DESCRIZIONE <> ' '"));
        const QString bianche = intervallo(QStringLiteral("DESCRIZIONE = ' '"));
        const QString visto = (piene + (bianche.isEmpty() ? QString() : QStringLiteral(" b") + bianche)).trimmed();
        EXPECT_EQ(visto, QString::fromLatin1(c.ultimaPagina));
        d.EliminaSessioneStampa();
        EXPECT_EQ(righeSessione(s), 0);
    }
}

// Fills the session twice from one note, first with CheckNascondiSconti off and then on. Six rows
// go in and three come out: row 2 is not printed, and rows 4 and 5 are taken up by their group
// leader.
TEST_F(StDDTForm, WhatTheLinesAndHeadersPrint)
{
    sql(QStringLiteral("UPDATE CLIENTI SET INDIRIZZO = 'Via Po', NUMEROCIVICO = '3', CAP = '10100', CITTA = 'Torino', "
                       "PROVINCIA = 'TO' WHERE CODICE = '1000'"));
    const qint64 id = nota(false);
    // A 2 in SCARICATO is printed as 1. The tag in the notes asks for the second unit and is
    // itself cut out of the printed text, leaving the blank before it.
    sql(QStringLiteral("UPDATE DDT SET SCARICATO = 2, NOTE = 'Note <UDM_STAMPA:UDM2>' WHERE ID = %1").arg(id));
    const QString lunga = QStringLiteral("D") + QString(69, QLatin1Char('x'));
    riga(false, id, 1, QStringLiteral("ART1"), lunga, 6, 5);                       // PZ 6
    riga(false, id, 2, QStringLiteral("ART1"), QStringLiteral("<--x>"), 1, 1);     // not printed
    riga(false, id, 3, QStringLiteral("ART1"), QStringLiteral("Capo"), 1, 10);     // leader of 4 and 6
    riga(false, id, 4, QStringLiteral("ART1"), QStringLiteral("Membro"), 4, 10);
    riga(false, id, 5, QStringLiteral("ART1"), QStringLiteral("Membro"), 6, 10);
    riga(false, id, 6, QStringLiteral("ART1"), QStringLiteral("Seconda"), 2, 15);
    sql(QStringLiteral("UPDATE RIGHEDDT SET GRUPPO = 1, CAPOGRUPPO = 1 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(id));
    sql(QStringLiteral("UPDATE RIGHEDDT SET GRUPPO = 1, CAPOGRUPPO = 0 WHERE CODICEDOCUMENTO = %1 AND NRIGA IN (4, 5)").arg(id));
    sql(QStringLiteral("UPDATE RIGHEDDT SET UDM = 'PZ' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 1").arg(id));
    sql(QStringLiteral("UPDATE RIGHEDDT SET UDM = 'KG', QUANTITAINCIFRE = 1.25 WHERE CODICEDOCUMENTO = %1 AND NRIGA = 3").arg(id));
    // The row's own tags give the second unit and its quantity: with the tag in the header notes,
    // 7,5 MQ is printed in place of 2 CF.
    sql(QStringLiteral("UPDATE RIGHEDDT SET UDM = 'CF', NOTE = '<Q UDM2=7,5><UDM2:MQ>' WHERE CODICEDOCUMENTO = %1 AND NRIGA = 6").arg(id));
    impostazione(QStringLiteral("StImportiIvatiDDT"), QStringLiteral("1"));
    TStDDTForm& d = dialogo(id);
    d.CheckNascondiSconti->setChecked(false);
    ASSERT_TRUE(d.PopolaTabelle()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    const QString s = d.CodiceSessione;
    const QString piene = QStringLiteral("AND DESCRIZIONE <> ' '");
    EXPECT_EQ(righeDi(s, QStringLiteral("DESCRIZIONE"), piene), QString(lunga.left(50)) + QStringLiteral("|Capo|Seconda"));
    // The leader takes its members' quantities: 1,25 + 4 + 6.
    EXPECT_EQ(righeDi(s, QStringLiteral("QUANTITAINCIFRE"), piene), QStringLiteral("6|11,25|7,5"));
    EXPECT_EQ(righeDi(s, QStringLiteral("UDM"), piene), QStringLiteral("PZ|KG|MQ"));
    // VAT-included at 1.1: 6 x 5 = 30 gives 33.
    EXPECT_EQ(righeDi(s, QStringLiteral("IMPORTO"), QStringLiteral("AND NRIGA = 1")), QStringLiteral("33"));
    auto testa = [&](const char* c) {
        return val(QStringLiteral("SELECT %1 FROM ST_DDT_T WHERE CODICESESSIONE = %2").arg(QLatin1String(c), s));
    };
    EXPECT_EQ(testa("SCARICATO"), QStringLiteral("1"));
    EXPECT_EQ(testa("RAGSOCDEST"), QStringLiteral("IDEM"));
    EXPECT_TRUE(testa("INDIRIZZODEST").isEmpty());
    EXPECT_EQ(testa("INDIRIZZO"), QStringLiteral("Via Po, 3"));
    EXPECT_EQ(testa("NOTE1"), QStringLiteral("Note "));
    EXPECT_EQ(testa("COPIADEL"), QStringLiteral("COPIA"));
    // Units by ascending sum: MQ 7,5 ... no: KG 11,25, MQ 7,5, PZ 6.
    EXPECT_EQ(testa("NOMEPRIMAUDM"), QStringLiteral("PZ"));
    EXPECT_EQ(testa("NOMESECONDAUDM"), QStringLiteral("Altre UDM"));
    EXPECT_EQ(testa("TOTALESECONDAUDM"), QStringLiteral("18,75"));
    d.EliminaSessioneStampa();

    d.CheckNascondiSconti->setChecked(true);
    ASSERT_TRUE(d.PopolaTabelle());
    // COALESCE turns a null into -1, so this tells a hidden amount, stored as null, from a zero.
    EXPECT_EQ(righeDi(d.CodiceSessione, QStringLiteral("COALESCE(IMPORTO, -1)"), piene), QStringLiteral("-1|-1|-1"));
    // The unit price is still printed, with VAT: 5 x 1.1 = 5,5.
    EXPECT_EQ(righeDi(d.CodiceSessione, QStringLiteral("PREZZOUNITARIO"), QStringLiteral("AND NRIGA = 1")), QStringLiteral("5,5"));
}

// ------------------------------------------------------------------ actions

TEST_F(StDDTForm, PreviewRequestTagForTag)
{
    TempFolder temp;
    parametro(QStringLiteral("TempDir"), temp.path());
    TStDDTForm& d = dialogo(notaDi(2));
    d.ButtonAnteprimaClick();
    ASSERT_EQ(richieste.size(), 1);
    // The session number changes from print to print, so it is read from the request and put into
    // the expected text; the rest is compared to the letter, tag order and empty tags included.
    const QString s = tag(richieste[0], "CodiceSessione");
    EXPECT_EQ(richieste[0],
              QStringLiteral("<ZynForm><SQLStampa></SQLStampa><NomeReport>%1</NomeReport><TitoloStampa>Stampa DDT</TitoloStampa>"
                             "<IndirizzoMail></IndirizzoMail><OggettoMail></OggettoMail><CorpoMail></CorpoMail>"
                             "<CampoVariazioniSaltoPagina></CampoVariazioniSaltoPagina>"
                             "<UsaApplicativoMailDiDefault></UsaApplicativoMailDiDefault><PercorsoTemporaneo>%2</PercorsoTemporaneo>"
                             "<EditaReport></EditaReport><NascondiOpzioniPrint>1</NascondiOpzioniPrint><NascondiForm></NascondiForm>"
                             "<TabellaTestate>ST_DDT_T</TabellaTestate><TabellaRighe>ST_DDT_R</TabellaRighe>"
                             "<AnteprimaDiretta>1</AnteprimaDiretta><CodiceSessione>%3</CodiceSessione></ZynForm>")
                  .arg(d.PercorsoReport, temp.path(), s));
    EXPECT_EQ(righeSessione(s), 0);
    // A temporary folder that is not there is not named.
    (*slot())->SetV(QStringLiteral("TempDir"), temp.path() + QStringLiteral("/manca"));
    // Same dialog, new value in the context: the folder is looked up at print time, not when the
    // dialog opens.
    d.ButtonAnteprimaClick();
    EXPECT_FALSE(richieste.last().contains(QStringLiteral("PercorsoTemporaneo")));
}

TEST_F(StDDTForm, CopiesMarksAndTheLibrarysOutcomes)
{
    // Separate notes, so that the STAMPATO mark left by one outcome cannot be taken for the result
    // of another.
    const qint64 id = notaDi(1), senzaKwel = notaDi(1), anteprima = notaDi(1);
    impostazione(QStringLiteral("RigaAgg2"), QStringLiteral("SECONDA"));
    sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC, DISABILITASTSUVIS) VALUES ('DDT9', 'DDT', 'DDTV', 4, 2)"));
    sql(QStringLiteral("UPDATE DDT SET LINEA = 'DDT9' WHERE ID = %1").arg(anteprima));
    // Direct print through the editor's opener: two copies, wording between.
    {
        // The request carries pointers, not copies: SlotModulo points at the local cella, which
        // has to outlive the call to ApriFinestra().
        TRichiestaApertura r;
        TDataModuleBase* cella = modulo();
        r.SlotContesto = modulo()->SlotContesto;
        r.SlotModulo = &cella;
        r.Modo = QStringLiteral("Stampa");
        r.Codice = QString::number(id);
        r.Valori[QStringLiteral("NCopie")] = 2;
        RegistraStampaDDT();
        ASSERT_TRUE(ApriFinestra(Finestre::StampaDDT, r));
        EXPECT_EQ(richieste.size(), 2);
        EXPECT_EQ(dicitureInviate, (QStringList{QStringLiteral("COPIA"), QStringLiteral("SECONDA")}));
        // Puts an empty opener back, since the registration would otherwise last into the tests
        // that follow.
        RegistraApertura(Finestre::StampaDDT, {});
    }
    EXPECT_EQ(val(QStringLiteral("SELECT STAMPATO FROM DDT WHERE ID = %1").arg(id)), QStringLiteral("1"));
    // Shown to the user: one copy.
    richieste.clear();
    TStDDTForm& d = dialogo(id);
    // In interactive mode the copy number is not followed: 2 are asked for and one request goes
    // out.
    d.ModoInterattivo = true;
    d.NumeroCopie = 2;
    d.ButtonStampa->click();
    EXPECT_EQ(richieste.size(), 1);

    // Without the library the note is marked printed all the same, silently.
    esitoLibreria = TEsitoKwel::LibreriaMancante;
    dialogo(senzaKwel).ButtonStampa->click();
    EXPECT_EQ(val(QStringLiteral("SELECT STAMPATO FROM DDT WHERE ID = %1").arg(senzaKwel)), QStringLiteral("1"));
    EXPECT_TRUE(messaggi.shown().empty()) << messaggi.texts().join(QLatin1Char('|')).toStdString();
    // A line that bars the preview's mark.
    TStDDTForm& v = dialogo(anteprima);
    EXPECT_EQ(v.DisabilitaStSuVis, 2);
    v.ButtonAnteprima->click();
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(STAMPATO, '0') FROM DDT WHERE ID = %1").arg(anteprima)), QStringLiteral("0"));
    // An error inside the library, and a second click while an action runs.
    esitoLibreria = TEsitoKwel::ErroreChiamata;
    richieste.clear();
    // Clicks two buttons from inside the running request. The dialog has to drop them: if the
    // nested preview were let through, it would send a request of its own and run this hook again
    // without end.
    durante = [&](const QString&) { v.ButtonAnteprima->click(); v.ButtonExportPDF->click(); };
    v.ButtonAnteprima->click();
    EXPECT_EQ(richieste.size(), 1);
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Errore nell'accesso alla DLL Kwel")));
}

TEST_F(StDDTForm, Kelv2012PrintsAcrossExceptTheExportAndLeavesTheWordingAlone)
{
    impostazione(QStringLiteral("ModelloPersonalizzazioni"), QStringLiteral("KELV2012"));
    impostazione(QStringLiteral("ReportStampa2DDT"), QStringLiteral("Stampa2.rpt"));
    TempFolder cartella;
    impostazione(QStringLiteral("ExportPDFPercorsoPDF"), cartella.path());
    impostazione(QStringLiteral("ExportPDFNomePDF"), QStringLiteral("nota.pdf"));
    // The third argument asks for the second print, which stays on the standard tables in spite of
    // the model.
    TStDDTForm& d = dialogo(notaDi(1), false, true);
    EXPECT_EQ(d.TabellaStampaTestate, QStringLiteral("ST_DDT_T"));
    // The extension given in the setting is replaced: Stampa2.rpt becomes Stampa2.LST under
    // Report.
    EXPECT_TRUE(d.PercorsoReport.endsWith(QStringLiteral("Report/Stampa2.LST")));
    impostazione(QStringLiteral("RigaAgg1"), QStringLiteral("PRIMA"));
    d.NumeroCopie = 2;
    for (QPushButton* b : {d.ButtonAnteprima, d.ButtonStampa, d.ButtonStampaMultiOpz, d.ButtonEdita, d.ButtonMailConXls, d.ButtonExportPDF})
        b->click();
    ASSERT_EQ(richieste.size(), 8);   // print and spreadsheet mail twice
    // Requests follow the clicks: 0 preview, 1 and 2 print, 3 multiple options, 4 edit, 5 and 6
    // spreadsheet mail, 7 export. The first seven carry the landscape tag.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(tag(richieste[i], "OrientamentoStampa"), QStringLiteral("ORIZZONTALE")) << i;
    EXPECT_FALSE(richieste[7].contains(QStringLiteral("OrientamentoStampa")));
    // Requests 1 and 2 are the two copies of the print; neither takes PRIMA.
    EXPECT_EQ(dicitureInviate[1], QStringLiteral("COPIA"));
    EXPECT_EQ(dicitureInviate[2], QStringLiteral("COPIA"));
}

TEST_F(StDDTForm, ExportPdfWritesTheFaxFileAndSaysWhetherThePdfIsThere)
{
    const qint64 id = notaDi(1);
    TempFolder cartella;
    sql(QStringLiteral("UPDATE CLIENTI SET FAX = '011 55' WHERE CODICE = '1000'"));
    impostazione(QStringLiteral("ExportPDFPercorsoPDF"), cartella.path());
    impostazione(QStringLiteral("ExportPDFNomePDF"), QStringLiteral("nota.pdf"));
    impostazione(QStringLiteral("ExportPDFPercorsoTXT"), cartella.path());
    impostazione(QStringLiteral("ExportPDFNomeTXT"), QStringLiteral("fax.txt"));
    // The same text is stored in two memos, and the fax file must hold it with the placeholder
    // replaced by the customer's FAX, 011 55.
    sql(QStringLiteral("UPDATE TABX SET MEMO = 'FAX:<NUMEROFAX>' WHERE NOME = 'ExportPDFNomeTXT'"));
    sql(QStringLiteral("INSERT INTO TABX (CODICE, NOME, MEMO) VALUES (GEN_ID(CODICETABXCOUNTER, 1), 'TestoNumeroFaxEParam', "
                       "'FAX:<NUMEROFAX>')"));
    TStDDTForm& d = dialogo(id);
    // The dialog does have a printer set, and the export must still leave alone LPDEST, the
    // variable the lp command reads for its destination.
    d.StampanteDocumento = QStringLiteral("altra,Driver,x");
    durante = [&](const QString& t) {
        EXPECT_FALSE(qEnvironmentVariableIsSet("LPDEST"));   // the export names no printer
        // Plays the library's part by writing the file the request names. A failed ASSERT_TRUE
        // leaves the hook alone, not the test, and f is closed when the hook returns, before the
        // dialog looks for the PDF.
        QFile f(tag(t, "FileExport"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    };
    d.ButtonExportPDF->click();
    ASSERT_EQ(richieste.size(), 1);
    EXPECT_EQ(tag(richieste[0], "FileExport"), cartella.path() + QStringLiteral("/nota.pdf"));
    EXPECT_EQ(tag(richieste[0], "TitoloStampa"), QStringLiteral("Export PDF"));
    QFile fax(cartella.path() + QStringLiteral("/fax.txt"));
    ASSERT_TRUE(fax.open(QIODevice::ReadOnly));
    EXPECT_EQ(fax.readAll().trimmed(), QByteArray("FAX:011 55"));
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Export file completato")));
    // An export does not count as a print: the note stays unmarked.
    EXPECT_EQ(val(QStringLiteral("SELECT COALESCE(STAMPATO, '0') FROM DDT WHERE ID = %1").arg(id)), QStringLiteral("0"));
    EXPECT_EQ(righeSessione(tag(richieste[0], "CodiceSessione")), 0);

    // A library that wrote nothing, and a folder that is not there.
    messaggi.clear();
    durante = {};
    // The first PDF would otherwise still be there and pass for the new one.
    QFile::remove(cartella.path() + QStringLiteral("/nota.pdf"));
    d.ButtonExportPDF->click();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Attenzione: il file PDF non è stato generato")));
    sql(QStringLiteral("UPDATE TABX SET TESTO = '%1/manca' WHERE NOME = 'ExportPDFPercorsoPDF'").arg(cartella.path()));
    rinfresca();
    d.ButtonExportPDF->click();
    EXPECT_TRUE(messaggi.contains(QStringLiteral("Percorso \"%1/manca\" non trovato").arg(cartella.path())));
    // Two requests in all, from the two exports above: the missing folder stops the third before
    // the library is called.
    EXPECT_EQ(richieste.size(), 2);
}

// ------------------------------------------------------------------ session

TEST_F(StDDTForm, EachPrintItsOwnSessionAndAFailedDeleteKeepsItWhole)
{
    TStDDTForm& d = dialogo(notaDi(3));
    d.ButtonAnteprimaClick();
    d.ButtonAnteprimaClick();
    ASSERT_EQ(richieste.size(), 2);
    const QString a = tag(richieste[0], "CodiceSessione"), b = tag(richieste[1], "CodiceSessione");
    EXPECT_NE(a, b);
    EXPECT_EQ(righeSessione(a) + righeSessione(b), 0);

    sql(QStringLiteral("CREATE EXCEPTION E_STAMPA 'righe bloccate'"));
    // Makes the delete of a row fail inside the database, after the request has gone out. The
    // trigger fires per row, so the note needs lines for it to act.
    sql(QStringLiteral("CREATE TRIGGER T_STAMPA FOR ST_DDT_R BEFORE DELETE AS BEGIN EXCEPTION E_STAMPA; END"));
    d.ButtonAnteprimaClick();
    const QString c = tag(richieste.last(), "CodiceSessione");
    EXPECT_EQ(messaggi.find(QStringLiteral("Errore interno durante l'azzeramento della tabella di appoggio testate per la stampa:\n")), 0);
    // The header is still there although it is the rows table that refuses the delete, so a
    // session goes as a whole or stays as a whole.
    EXPECT_EQ(val(QStringLiteral("SELECT COUNT(*) FROM ST_DDT_T WHERE CODICESESSIONE = ") + c), QStringLiteral("1"));
}

} // namespace
