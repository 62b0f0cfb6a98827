/*
 * Prints one article's card, or opens its layout for editing, by copying the data into two session
 * tables and passing their names and the session code to the report. The work runs as a chain of
 * guarded steps: create the header table, create the rows table, fill the header, fill the rows.
 * The first failure rolls back, shows its message and makes the later steps and the print do
 * nothing. The header step also reads the code and extension that the rows step searches by, so
 * their order matters. The session's tables are cleaned up at the end whether or not the chain
 * succeeded.
 */
#include "articles/bom/SchedaArticolo.h"

#include "articles/bom/SupportoDistinta.h"
#include "articles/bom/EsplosioneDistinta.h"
#include "articles/data/ChiamateEsterne.h"
#include "articles/data/ImmagineArticolo.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/print/RichiestaStampa.h"
#include "framework/print/SessioneStampa.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// The session code keeps the rows of different prints apart, and NPAGINA is always 1 because a
// card covers one article. The column widths are hard limits: a longer text makes the insert fail,
// so a source that may exceed them has to be shortened or dropped first.
const QString kDdlTestate = QStringLiteral(
    "CREATE TABLE ST_SCHEDAART_T (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, CODICE VARCHAR(30), "
    "ESTENSIONE VARCHAR(3), DESCRIZIONE VARCHAR(50), IMMAGINE VARCHAR(128), NOTE BLOB, "
    "CONSTRAINT ST_SCHEDAART_T_PK PRIMARY KEY (CODICESESSIONE, NPAGINA))");
// Each row has two independent halves: processing step and material in the columns up to TIPORIGA,
// bill of materials in the DIST_ columns. Outside the key everything may be NULL, because one half
// usually runs out before the other.
const QString kDdlRighe = QStringLiteral(
    "CREATE TABLE ST_SCHEDAART_R (CODICESESSIONE INTEGER NOT NULL, NPAGINA INTEGER NOT NULL, NRIGA INTEGER NOT NULL, "
    "SEQUENZA SMALLINT, CODICELAVORAZIONE INTEGER, DESCRIZIONELAVORAZIONE VARCHAR(20), SEQUENZACOMP SMALLINT, "
    "CODICEARTICOLO VARCHAR(30), ESTENSIONECODICE VARCHAR(3), DESCRIZIONEARTICOLO VARCHAR(50), QUANTITA DECIMAL(15,5), "
    "TIPORIGA VARCHAR(1), DIST_NRIGA SMALLINT, DIST_CODICECOMPONENTE VARCHAR(30), DIST_ESTENSIONECODICECOMP VARCHAR(3), "
    "DIST_QUANTITACOMPONENTE DECIMAL(15,2), DIST_DESCRIZIONECOMPONENTE VARCHAR(50), DIST_PREZZO DECIMAL(15,2), "
    "CONSTRAINT ST_SCHEDAART_R_PK PRIMARY KEY (CODICESESSIONE, NPAGINA, NRIGA))");

// Turns empty text into NULL, so that an absent value is stored in a single way and an empty
// extension can be matched with IS NOT DISTINCT FROM.
QVariant nulla(const QVariant& v) { return v.isNull() || v.toString().isEmpty() ? QVariant() : v; }
// A text cut to its print column (the card's columns are narrower than
// some of their sources).
QVariant taglia(const QVariant& v, int n) { return v.isNull() ? v : QVariant(v.toString().left(n)); }

// The picture's full path, empty when there is none (no image folder, no
// name, no file).
QString PercorsoImmagine(TDataModuleWarf* dm, plat::Statement& art)
{
    // The file name is appended directly to this value, so the setting has to end with a path
    // separator.
    const QString cartella = dm->Contesto()->GetV(QStringLiteral("PercorsoImmagini"));
    if (cartella.isEmpty()) return QString();
    const int modo = dm->ImmaginiCollegateA;
    QString nome;
    // Modes 0 to 8 take the name from an article column and add the extension. An empty column
    // leaves just ".JPG", which counts as no picture.
    if (modo >= 0 && modo <= 8) {
        nome = TDataModuleWarf::EscapeNomeFile(art.fieldByName(immagine::CampoDelModo(modo)).asString()) + QStringLiteral(".JPG");
        if (nome == QStringLiteral(".JPG")) return QString();
    } else if (modo == 9) {
        // Mode 9 takes the whole file name from the article's notes, so no extension is added.
        // Both a false flag and an empty name mean no picture.
        bool c = false;
        QString libero = immagine::NomeLibero(art.fieldByName(QStringLiteral("NOTE")).asString(), &c);
        if (!c || libero.isEmpty()) return QString();
        nome = TDataModuleWarf::EscapeNomeFile(libero);
        // The acute accent stands in for the apostrophe in the name; it is turned back here
        // because the file is looked up under the real apostrophe.
        nome.replace(QChar(0x00B4), QLatin1Char('\''));
    } else {
        return QString();
    }
    const QString percorso = cartella + nome;
    if (!immagine::EsisteFile(percorso)) return QString();
    // The check on disk needed the real path, but the returned one carries acute accents again:
    // "L'ASSE.JPG" is looked up as such and returned as "L´ASSE.JPG". The replacement is one
    // character for one, so the length checked by the caller is unaffected. Do not open the
    // returned string as a file without converting it back.
    QString r = percorso;
    r.replace(QLatin1Char('\''), QChar(0x00B4));
    return r;
}

} // namespace

void StampaSchedaArticoloV2(TDataModuleWarf* dm, const QString& idArticolo, bool edita)
{
    if (idArticolo.isEmpty()) {
        plat::messageDlg(QStringLiteral("Nessun articolo selezionato"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    TTabXForm* ctx = dm->Contesto();
    std::unique_ptr<TSessioneStampa> s;
    // Handled apart from the steps below because passo needs an existing session to roll back.
    // Nothing has been created yet, so returning leaves nothing to clean up.
    try {
        s = std::make_unique<TSessioneStampa>(ctx);
    } catch (const std::exception& e) {
        distinta::Errore(QStringLiteral("Errore interno durante la creazione della tabella testata di appoggio per la stampa:\r\n") + distinta::TestoEccezione(e));
        return;
    }
    bool ok = true;
    // Runs one step unless an earlier one failed. Exceptions stop here, so control always reaches
    // the cleanup at the end.
    auto passo = [&](const QString& messaggio, const std::function<void()>& lavoro) {
        if (!ok) return;
        try {
            lavoro();
        } catch (const std::exception& e) {
            // A failure of the rollback itself is swallowed, so that the user sees the error that
            // started it.
            try { s->Annulla(); } catch (const std::exception&) {}
            distinta::Errore(messaggio + QStringLiteral("\r\n") + distinta::TestoEccezione(e));
            ok = false;
        }
    };
    passo(QStringLiteral("Errore interno durante la creazione della tabella testata di appoggio per la stampa:"),
          [&] { s->PreparaTabella(QStringLiteral("ST_SCHEDAART_T"), kDdlTestate); });
    passo(QStringLiteral("Errore interno durante la creazione della tabella righe di appoggio per la stampa:"),
          [&] { s->PreparaTabella(QStringLiteral("ST_SCHEDAART_R"), kDdlRighe); });
    // Filled by the header step and read by the rows step. If the header step fails, the rows step
    // is skipped and never searches with empty values.
    QString codice, estensione;
    passo(QStringLiteral("Errore interno durante il riversamento dati nella tabella testata di appoggio per la stampa:"), [&] {
        plat::Statement art(&s->Database(), &s->Transazione());
        art.setSql(QStringLiteral("SELECT * FROM ANAMAG WHERE ID=:ID"));
        art.setParam(QStringLiteral("ID"), idArticolo.toLongLong());
        art.execQuery();
        // An article deleted in the meantime gives no row; throwing lets passo roll back and show
        // the text like any other error.
        if (art.eof()) throw plat::DatasetError(TestoRecordCancellato());
        codice = art.fieldByName(QStringLiteral("CODICE")).asString();
        estensione = art.fieldByName(QStringLiteral("ESTENSIONE")).asString();
        QString immagine = PercorsoImmagine(dm, art);
        // A path longer than the column: the card prints without picture.
        if (immagine.size() > 128) immagine.clear();
        // Description and notes are copied out before the statement is closed, as they are needed
        // for the insert that follows.
        const QVariant descr = art.fieldByName(QStringLiteral("DESCRIZIONE1")).v;
        const QVariant note = art.fieldByName(QStringLiteral("NOTE")).v;
        art.close();
        plat::Statement ins(&s->Database(), &s->Transazione());
        ImpostaIstruzione(ins, QStringLiteral("INSERT INTO ST_SCHEDAART_T (CODICESESSIONE,NPAGINA,CODICE,ESTENSIONE,DESCRIZIONE,IMMAGINE,NOTE) "
                                              "VALUES (:S,1,:C,:E,:D,:I,:N)"),
                          {{QStringLiteral("S"), s->Codice()}, {QStringLiteral("C"), codice}, {QStringLiteral("E"), nulla(estensione)},
                           {QStringLiteral("D"), nulla(descr)}, {QStringLiteral("I"), nulla(immagine)}, {QStringLiteral("N"), nulla(note)}});
        ins.execute();
        s->Conferma();
    });
    passo(QStringLiteral("Errore interno durante il riversamento dati nella tabella righe di appoggio per la stampa:"), [&] {
        plat::Statement dist(&s->Database(), &s->Transazione()), lav(&s->Database(), &s->Transazione()),
            ins(&s->Database(), &s->Transazione());
        // The bill is matched with a plain "=", which is never true for NULL. That is why the
        // extension goes through distinta::EstensioneDistint here, while the steps query below
        // uses nulla with IS NOT DISTINCT FROM.
        ImpostaIstruzione(dist, QStringLiteral("SELECT NRIGA,CODICECOMPONENTE,ESTENSIONECODICECOMP,QUANTITACOMPONENTE,DESCRIZIONECOMPONENTE,PREZZO "
                                               "FROM DISTINT WHERE CODICEARTICOLO=:C AND ESTENSIONECODICE=:E ORDER BY NRIGA"),
                          {{QStringLiteral("C"), codice}, {QStringLiteral("E"), distinta::EstensioneDistint(estensione)}});
        // The left joins keep a step without materials as one row with NULL material columns, and
        // keep materials or codes that have no match in ANAMAG or LAVORAZ. The result must be
        // ordered by A.ID first: the loop recognises a new step by the change of ID, and scattered
        // rows would open the same step twice.
        ImpostaIstruzione(lav, QStringLiteral("SELECT A.ID,A.SEQUENZA,A.CODICELAVORAZIONE,B.SEQUENZA AS SEQUENZACOMP,B.CODICECOMPONENTE,"
                                              "B.ESTENSIONECODICECOMP,B.QUANTITA,C.DESCRIZIONE AS DESCRIZIONELAVORAZIONE,"
                                              "D.DESCRIZIONE1 AS DESCRIZIONEARTICOLO FROM DISTLAV A LEFT JOIN DISTART B ON A.ID=B.IDDISTLAV "
                                              "LEFT JOIN LAVORAZ C ON A.CODICELAVORAZIONE=C.CODICE LEFT JOIN ANAMAG D ON "
                                              "B.CODICECOMPONENTE=D.CODICE AND B.ESTENSIONECODICECOMP IS NOT DISTINCT FROM D.ESTENSIONE "
                                              "WHERE A.CODICEARTICOLO=:C AND A.ESTENSIONECODICE IS NOT DISTINCT FROM :E "
                                              "ORDER BY A.ID,A.SEQUENZA,B.SEQUENZA"),
                          {{QStringLiteral("C"), codice}, {QStringLiteral("E"), nulla(estensione)}});
        ins.setSql(QStringLiteral(
            "INSERT INTO ST_SCHEDAART_R (CODICESESSIONE,NPAGINA,NRIGA,SEQUENZA,CODICELAVORAZIONE,DESCRIZIONELAVORAZIONE,SEQUENZACOMP,"
            "CODICEARTICOLO,ESTENSIONECODICE,DESCRIZIONEARTICOLO,QUANTITA,TIPORIGA,DIST_NRIGA,DIST_CODICECOMPONENTE,"
            "DIST_ESTENSIONECODICECOMP,DIST_QUANTITACOMPONENTE,DIST_DESCRIZIONECOMPONENTE,DIST_PREZZO) VALUES (:S,1,:R,:SEQ,:LAV,:DLAV,"
            ":SEQC,:ART,:EST,:DART,:QTA,:TIPO,:DNR,:DCOMP,:DEST,:DQTA,:DDESCR,:DPREZZO)"));
        dist.execQuery();
        lav.execQuery();
        int riga = 1;
        QString passoCorrente;
        // Walks both results in parallel, pairing them by position only; a bill row has no
        // relation to the step printed beside it. With 4 bill rows, step 10 with two materials and
        // step 11 with none, 4 rows come out: the first opens step 10, the second adds its other
        // material, the third opens step 11 and the fourth has only the bill half.
        while (!dist.eof() || !lav.eof()) {
            bool apre = false;
            // True on the first row of a step. Only that row carries the step's sequence, code and
            // description and the type "P"; the step's further materials leave them NULL.
            if (!lav.eof() && lav.fieldByName(QStringLiteral("ID")).asString() != passoCorrente) {
                apre = true;
                passoCorrente = lav.fieldByName(QStringLiteral("ID")).asString();
            }
            // Past the end of its result each reader gives NULL, so the shorter side prints blank
            // while the longer one continues.
            auto l = [&](const char* n) { return lav.eof() ? QVariant() : nulla(lav.fieldByName(QString::fromLatin1(n)).v); };
            auto d = [&](const char* n) { return dist.eof() ? QVariant() : nulla(dist.fieldByName(QString::fromLatin1(n)).v); };
            // The processing code is a number in the card's table: another
            // code is printed without it.
            QVariant codLav;
            if (apre) {
                bool n = false;
                // A code "12" is stored as 12, while "A12" or an empty code fails the conversion
                // and leaves the column NULL.
                const int c = l("CODICELAVORAZIONE").toString().toInt(&n);
                if (n) codLav = c;
            }
            // The statement is reused for every row, so all parameters are set on each pass, NULL
            // ones included; one left out could keep the value of the previous row.
            ins.setParam(QStringLiteral("S"), s->Codice());
            ins.setParam(QStringLiteral("R"), riga++);
            ins.setParam(QStringLiteral("SEQ"), apre ? l("SEQUENZA") : QVariant());
            ins.setParam(QStringLiteral("LAV"), codLav);
            ins.setParam(QStringLiteral("DLAV"), apre ? taglia(l("DESCRIZIONELAVORAZIONE"), 20) : QVariant());
            ins.setParam(QStringLiteral("SEQC"), l("SEQUENZACOMP"));
            ins.setParam(QStringLiteral("ART"), l("CODICECOMPONENTE"));
            ins.setParam(QStringLiteral("EST"), l("ESTENSIONECODICECOMP"));
            ins.setParam(QStringLiteral("DART"), l("DESCRIZIONEARTICOLO"));
            ins.setParam(QStringLiteral("QTA"), l("QUANTITA"));
            ins.setParam(QStringLiteral("TIPO"), apre ? QVariant(QStringLiteral("P")) : QVariant());
            ins.setParam(QStringLiteral("DNR"), d("NRIGA"));
            ins.setParam(QStringLiteral("DCOMP"), d("CODICECOMPONENTE"));
            ins.setParam(QStringLiteral("DEST"), d("ESTENSIONECODICECOMP"));
            ins.setParam(QStringLiteral("DQTA"), d("QUANTITACOMPONENTE"));
            ins.setParam(QStringLiteral("DDESCR"), d("DESCRIZIONECOMPONENTE"));
            ins.setParam(QStringLiteral("DPREZZO"), d("PREZZO"));
            ins.execute();
            // Each side advances only while it still has rows, since the loop goes on until both
            // are finished.
            if (!dist.eof()) dist.next();
            if (!lav.eof()) lav.next();
        }
        // The rows are committed before the print is requested, because other transactions see
        // only committed data.
        s->Conferma();
    });
    if (ok) {
        TRichiestaStampa r;
        try {
            r.Imposta(QStringLiteral("NomeReport"), ctx->GetV(QStringLiteral("BinDir")) + QStringLiteral("Report/ArtMag.LST"));
            r.Imposta(QStringLiteral("TitoloStampa"), QStringLiteral("Stampa scheda articolo"));
            r.ImpostaPercorsoTemporaneo(ctx->GetV(QStringLiteral("TempDir")));
            r.Imposta(QStringLiteral("NascondiOpzioniPrint"), QStringLiteral("1"));
            r.Imposta(QStringLiteral("TabellaTestate"), QStringLiteral("ST_SCHEDAART_T"));
            r.Imposta(QStringLiteral("TabellaRighe"), QStringLiteral("ST_SCHEDAART_R"));
            r.ImpostaIntero(QStringLiteral("CodiceSessione"), s->Codice());
            // Preview and layout editing use the same data and the same request; only the action
            // differs.
            r.ImpostaAzione(edita ? TRichiestaStampa::TAzione::EditaReportDiretto : TRichiestaStampa::TAzione::AnteprimaDiretta);
            StampaArticoliSostituibile()(ctx->NumUtente, r.Testo());
        } catch (const std::exception& e) {
            distinta::Errore(QStringLiteral("Richiesta di stampa non valida:\r\n") + distinta::TestoEccezione(e));
        }
    }
    QStringList errori;
    // Runs after a failed step or print too, so that no session data is left behind. It follows
    // the print call directly, so that call must have finished with the tables when it returns.
    // Each cleanup error gets its own message.
    if (!s->Pulisci(&errori))
        for (const QString& e : errori)
            distinta::Errore(QStringLiteral("Errore interno durante la cancellazione delle tabelle temporanee di stampa:\r\n") + e);
}

} // namespace warf
