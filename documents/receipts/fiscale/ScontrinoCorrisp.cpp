/*
 * Issues a receipt from the list: confirms it, then sends it to the electronic service or writes
 * the printer's file, by the company's channel. ScontrinoRCH depends on its order: folders,
 * in-progress mark, reading and checking the rows, confirmation, payment key, print count,
 * delivery. Steps up to the count can stop without undoing anything in the print record; a failed
 * delivery puts the old print data back. Errors are shown to the user where they occur, and
 * callers get just true or false. The receipt's id is kept in a local and put back into the form
 * after each refresh of the list.
 */
#include "documents/receipts/fiscale/ScontrinoCorrisp.h"

#include <QFile>
#include <QFileInfo>
#include <exception>

#include "documents/core/incorso/MarcaInCorso.h"
#include "documents/core/lert/DMLert.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/receipts/editor/OpenAPICorrisp.h"
#include "documents/receipts/fiscale/ConfermaScontrinoForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/File.h"
#include "framework/util/FileIntero.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// Takes the column's text without any change of its own, null as an empty string, because the
// payment key is written into the file from here.
QString testoGrezzo(const plat::Statement& s, const char* nome)
{
    const plat::Value v = s.fieldByName(QString::fromLatin1(nome));
    return v.isNull() ? QString() : v.asString();
}

void erroreInterno(const std::exception& e) { Errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what()))); }

// One statement on a transaction of its own, committed; false after the
// error `testo` followed by the engine's text. The transaction is committed
// hard, not retaining: a retaining commit would start another only to roll
// it back.
bool scrivi(plat::Database& db, const QString& sql, const ParametriSql& parametri, const QString& testo)
{
    // True is returned after the commit and from nowhere else. A failure in any step, the commit
    // included, ends in a handler that shows the message.
    try {
        TransazionePropria propria(&db);
        TAmbitoScrittura ambito(db, propria.tr, QString(), QString(), TAmbitoScrittura::Chiusura::Parte);
        ambito.Esegui(sql, parametri);
        ambito.Conferma();
        propria.tr.commit();
        return true;
    } catch (const ErroreScrittura& e) {
        Errore(testo + e.testo());
    } catch (const std::exception& e) {
        Errore(testo + QString::fromUtf8(e.what()));
    }
    return false;
}

// The folder of a setting: false after the warning when it is not set or
// not there.
bool cartellaValida(const QString& cartella, const QString& nome)
{
    // `nome` follows "della" and "la" in the messages, so it must be a feminine noun without its
    // article.
    if (cartella.trimmed().isEmpty()) {
        Avviso(QStringLiteral("Manca la configurazione della ") + nome);
        return false;
    }
    if (!TFile::EsisteDirectory(cartella)) {
        Avviso(QStringLiteral("Attenzione: la ") + nome + QStringLiteral(" impostata \"") + cartella +
               QStringLiteral("\" non è stata trovata"));
        return false;
    }
    return true;
}

// The file written whole in the temporary folder, then put whole into the
// receipts folder under its name of the millisecond `quando` (ScriviFileIntero:
// the printer's side never sees a part of it); the temporary file deleted.
// A receipt of the same name the printer has not taken yet is never
// replaced: the new one takes the next free millisecond. False after the
// error, with no part of the file left in the receipts folder.
bool consegna(const QByteArray& testo, const QDateTime& quando, const QString& cartellaTemp, const QString& cartellaScontrini)
{
    // The delivery below writes `testo` itself and does not copy this file. A temporary folder
    // that cannot take the whole text thus stops the issue before the receipts folder is touched.
    const QString temporaneo = TFile::CombinaPercorso(cartellaTemp, NomeFileScontrino(quando), false);
    {
        QFile f(temporaneo);
        // write() may just fill a buffer, so flush() is part of the test: a full disk can show up
        // there first.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(testo) != testo.size() || !f.flush()) {
            // The error text is read before close(), which may clear it, and the file is closed
            // before it is removed, because Windows does not delete a file that is still open.
            Errore(QStringLiteral("Impossibile scrivere il file dello scontrino \"") + temporaneo + QStringLiteral("\": ") +
                   f.errorString() + QStringLiteral("\rVerificare la directory tabelle temporanee e ripetere la stampa."));
            f.close();
            QFile::remove(temporaneo);
            return false;
        }
    }
    QString errore;
    bool consegnato = false;
    // If the name ending in 042 is held by a pending receipt, the next try ends in 043, up to 999
    // milliseconds on. The limit makes the loop end when no name is free, and `errore` then holds
    // the text of the last try.
    for (int ms = 0; ms < 1000 && !consegnato; ++ms) {
        const QString destinazione = TFile::CombinaPercorso(cartellaScontrini, NomeFileScontrino(quando.addMSecs(ms)), false);
        consegnato = ProvaScriviFileIntero(destinazione, testo, TSostituzione::MaiSostituire, &errore);
        // Only a pending receipt moves the name on; anything else there is
        // a failure to report.
        if (consegnato || !QFileInfo(destinazione).isFile() || QFileInfo(destinazione).isSymLink()) break;
    }
    TFile::Elimina(temporaneo);
    if (!consegnato) {
        Errore(QStringLiteral("Impossibile consegnare il file dello scontrino nella cartella scontrini \"") +
               cartellaScontrini + QStringLiteral("\": ") + errore +
               QStringLiteral("\rVerificare che la cartella sia scrivibile e ripetere la stampa: lo scontrino non è stato "
                              "emesso."));
        return false;
    }
    return true;
}

} // namespace

// Returns a reference to the one function object, so a caller can put another clock in its place,
// and deliveries after that take their time from it.
std::function<QDateTime()>& OrologioScontrino()
{
    static std::function<QDateTime()> orologio = [] { return QDateTime::currentDateTime(); };
    return orologio;
}

std::vector<TRigaScontrino> LeggiRigheScontrino(plat::Database& db, qint64 idCorrisp)
{
    // A read of what is committed: on the attachment's read-only
    // transaction, which starts nothing of its own (a transaction's start
    // writes the archive's header page).
    plat::Statement s(&db, &db.readTransaction());
    // The outer join tells two cases apart. R.CODIVA says that the row names a VAT code, I.CODICE
    // that the code exists: a row naming a code absent from the table has the first set and the
    // second null. The rows must come in NRIGA order, since the kit grouping follows it.
    s.setSql(QStringLiteral("SELECT R.NRIGA, R.CODICEARTICOLO, R.DESCRIZIONE, R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, "
                            "R.SCONTO3, R.QUANTITAINCIFRE, R.IMPORTO, R.CODIVA, I.CODICE AS CODICEIVA, I.ALIQUOTA, "
                            "I.REPARTOCORRISPETTIVI FROM RCORRISP R LEFT JOIN CODIVA I ON I.CODICE = R.CODIVA "
                            "WHERE R.CODICEDOCUMENTO = :ID ORDER BY R.NRIGA"));
    s.setParam(QStringLiteral("ID"), idCorrisp);
    std::vector<TRigaScontrino> righe;
    s.execQuery();
    // The columns by position, found once by name.
    auto colonna = [&](const char* nome) { return s.requiredFieldIndex(QLatin1String(nome)); };
    const int nRiga = colonna("NRIGA"), codice = colonna("CODICEARTICOLO"), descrizione = colonna("DESCRIZIONE"),
              prezzo = colonna("PREZZOUNITARIO"), sconto = colonna("SCONTO"), sconto2 = colonna("SCONTO2"),
              sconto3 = colonna("SCONTO3"), quantita = colonna("QUANTITAINCIFRE"), importo = colonna("IMPORTO"),
              codIva = colonna("CODIVA"), codiceIva = colonna("CODICEIVA"), aliquota = colonna("ALIQUOTA"),
              reparto = colonna("REPARTOCORRISPETTIVI");
    // A null number counts as 0, so a row with neither price nor quantity passes the VAT check and
    // is written as a comment.
    auto numero = [&](int i) {
        const plat::Value v = s.field(i);
        return v.isNull() ? 0.0 : v.asFloat();
    };
    for (; !s.eof(); s.next()) {
        TRigaScontrino r;
        r.NRiga = int(numero(nRiga));
        if (const plat::Value c = s.field(codice); !c.isNull()) r.CodiceArticolo = c.asString();
        // On null the member keeps its default of one blank.
        if (const plat::Value d = s.field(descrizione); !d.isNull()) r.Descrizione = d.asString();
        r.PrezzoUnitario = numero(prezzo);
        r.Sconto = numero(sconto);
        r.Sconto2 = numero(sconto2);
        r.Sconto3 = numero(sconto3);
        r.Quantita = numero(quantita);
        r.Importo = numero(importo);
        r.ConCodiceIva = !s.field(codIva).isNull();
        r.CodiceIvaEsiste = !s.field(codiceIva).isNull();
        r.Aliquota = numero(aliquota);
        const plat::Value rep = s.field(reparto);
        // Kept apart from the text, because the check on departments asks whether the column is
        // null and not what it contains.
        r.ConReparto = !rep.isNull();
        if (r.ConReparto) r.Reparto = rep.asString();
        righe.push_back(std::move(r));
    }
    return righe;
}

// True means go on, either because the receipt's payment was usable or because the chosen one has
// been saved. False covers a cancelled dialog as well as a failed read or write, and the failures
// have already been shown.
bool ConfermaScontrino(TCorrispForm& f, const QString& testoErrore)
{
    TDataModuleLert* dm = f.ModuloDocumenti();
    const QString id = f.IDCorrisp;
    QString scelto;
    try {
        TDataModuleLert* cella = dm;
        // The form reads the cell in its constructor and keeps no pointer to it, so the address of
        // a local will do. A failed read throws out of the constructor and lands in the handler
        // below.
        TConfermaScontrinoForm d(&f, &cella, id);
        if (d.showModal() != plat::mrOk) return false;
        scelto = d.CodicePagamentoScelto;
    } catch (const std::exception& e) {
        erroreInterno(e);
        return false;
    }
    // No code means that the receipt's own payment was confirmed, so there is nothing to save.
    if (scelto.isEmpty()) return true;
    if (!scrivi(f.Contesto()->IBDatabase1, QStringLiteral("UPDATE CORRISP SET CODICEPAGAMENTO = :P WHERE ID = :ID"),
                {{QStringLiteral("P"), scelto.toLongLong()}, {QStringLiteral("ID"), id.toLongLong()}}, testoErrore))
        return false;
    f.AggiornaLista(id);
    // Set again after the refresh, so that the caller goes on with the same receipt whatever the
    // refresh left selected.
    f.IDCorrisp = id;
    return true;
}

bool ScontrinoRCH(TCorrispForm& f)
{
    TDataModuleLert* dm = f.ModuloDocumenti();
    TTabXForm* ctx = f.Contesto();
    // Returns without a message. The button's handler has already warned about an empty list.
    if (!dm || !ctx || f.ListaVuota()) return false;
    const QString cartellaScontrini = dm->ValoreTabX(QStringLiteral("CartellaScontrini"), true);
    if (!cartellaValida(cartellaScontrini, QStringLiteral("cartella scontrini"))) return false;
    const QString cartellaTemp = ctx->CaricaParametro(QStringLiteral("Directory tabelle temporanee"));
    if (!cartellaValida(cartellaTemp, QStringLiteral("directory tabelle temporanee"))) return false;

    const QString id = f.IdListaCorrente();
    f.IDCorrisp = id;
    plat::Database& db = ctx->IBDatabase1;
    // One cashier hands a receipt to the printer at a time.
    TMarcaInCorso marca(db, QStringLiteral("SCONTRINO_FISCALE"), id.toLongLong(), ctx->GetNumUser());
    try {
        // Taken before the rows are read, so that the reading, the count and the delivery all
        // happen under the mark. `marca` is a local of the function, so its destructor runs on
        // each return below.
        if (marca.Prendi() == TMarcaInCorso::TEsito::Occupata) {
            Avviso(TMarcaInCorso::TestoOccupata());
            return false;
        }
    } catch (const std::exception& e) {
        erroreInterno(e);
        return false;
    }
    std::vector<TRigaScontrino> righe;
    try {
        righe = LeggiRigheScontrino(db, id.toLongLong());
    } catch (const std::exception& e) {
        erroreInterno(e);
        return false;
    }
    // Checked before the confirmation, so the user is not asked about a receipt that cannot be
    // written, and no payment is saved for it.
    if (const QString errore = ControllaRigheScontrino(righe); !errore.isEmpty()) {
        Avviso(errore);
        return false;
    }
    if (!ConfermaScontrino(f, QStringLiteral("Errore interno durante il salvataggio delle modifiche:\r"))) return false;

    bool conSigla = false;
    QString sigla, lotteria;
    try {
        // Read after the confirmation because the dialog may just have changed the payment.
        LeggiRiga(db,
                  QStringLiteral("SELECT C.CODICELOTTERIASCONTRINI, P.CODICE, P.SIGLAINCASSOCORRISPETTIVI FROM CORRISP C "
                                 "LEFT JOIN PAGAMENT P ON P.CODICE = C.CODICEPAGAMENTO WHERE C.ID = :ID"),
                  {{QStringLiteral("ID"), id.toLongLong()}}, [&](const plat::Statement& s) {
                      lotteria = TestoCampo(s, "CODICELOTTERIASCONTRINI");
                      conSigla = !s.fieldByName(QStringLiteral("CODICE")).isNull() &&
                                 !s.fieldByName(QStringLiteral("SIGLAINCASSOCORRISPETTIVI")).isNull();
                      sigla = testoGrezzo(s, "SIGLAINCASSOCORRISPETTIVI");
                  });
    } catch (const std::exception& e) {
        erroreInterno(e);
        return false;
    }
    // The dialog filters payments by the channel's column, and on channel 1 that is not the
    // printer's key. This test therefore holds whichever way the function was reached: the file's
    // last line needs the key.
    if (!conSigla) {
        Avviso(QStringLiteral("Attenzione: il pagamento utilizzato non ha la sigla incasso specificata"));
        return false;
    }

    // Composed in memory before the count goes up, so that just the delivery is left to do after
    // the commit.
    const QByteArray testo = TestoFileScontrino(ComponiFileScontrino(righe, lotteria, sigla));
    // The print is recorded and committed before the file goes: a process
    // killed right after the hand-over leaves the receipt counted as
    // printed, and the next issue warns. A hand-over that fails takes the
    // record back.
    QVariant stampePrima, dataPrima, operatorePrima;
    try {
        LeggiRiga(db,
                  QStringLiteral("SELECT NR_STAMPE_SCONTRINO, DATAORA_ST_SCONTRINO, OPERATORE_ST_SCONTRINO FROM CORRISP "
                                 "WHERE ID = :ID"),
                  {{QStringLiteral("ID"), id.toLongLong()}}, [&](const plat::Statement& s) {
                      // The raw values are kept, not converted to numbers, so that a null can go
                      // back as null. A receipt never printed goes from null to 1 and, when the
                      // delivery fails, to null again.
                      stampePrima = s.fieldByName(QStringLiteral("NR_STAMPE_SCONTRINO")).v;
                      dataPrima = s.fieldByName(QStringLiteral("DATAORA_ST_SCONTRINO")).v;
                      operatorePrima = s.fieldByName(QStringLiteral("OPERATORE_ST_SCONTRINO")).v;
                  });
    } catch (const std::exception& e) {
        erroreInterno(e);
        return false;
    }
    // COALESCE is needed because null + 1 is null in SQL: without it the first print would not be
    // counted.
    if (!scrivi(db,
                QStringLiteral("UPDATE CORRISP SET DATAORA_ST_SCONTRINO = CURRENT_TIMESTAMP, NR_STAMPE_SCONTRINO = "
                               "COALESCE(NR_STAMPE_SCONTRINO, 0) + 1, OPERATORE_ST_SCONTRINO = :OPERATORE WHERE ID = :ID"),
                {{QStringLiteral("OPERATORE"), ctx->GetNumUser()}, {QStringLiteral("ID"), id.toLongLong()}},
                QStringLiteral("Errore interno durante il salvataggio delle modifiche: \r")))
        return false;
    if (!consegna(testo, OrologioScontrino()(), cartellaTemp, cartellaScontrini)) {
        // Puts back the three saved values, not the count less one, so the date and the operator
        // of the earlier print return as well. The outcome is not tested, because scrivi shows its
        // own error and the issue has failed either way.
        scrivi(db,
               QStringLiteral("UPDATE CORRISP SET NR_STAMPE_SCONTRINO = :N, DATAORA_ST_SCONTRINO = :D, "
                              "OPERATORE_ST_SCONTRINO = :O WHERE ID = :ID"),
               {{QStringLiteral("N"), stampePrima},
                {QStringLiteral("D"), dataPrima},
                {QStringLiteral("O"), operatorePrima},
                {QStringLiteral("ID"), id.toLongLong()}},
               QStringLiteral("Errore interno durante il salvataggio delle modifiche: \r"));
        // The list is refreshed here too, since the row was written twice.
        f.AggiornaLista(id);
        f.IDCorrisp = id;
        return false;
    }
    f.AggiornaLista(id);
    f.IDCorrisp = id;
    Informazione(QStringLiteral("Stampa effettuata"));
    return true;
}

void FrameCorrispEdit1_1ButtonScontrinoClick(TCorrispForm& f)
{
    if (!f.ScritturaConsentita()) return;
    if (f.ListaVuota()) {
        Avviso(QStringLiteral("Nessun record selezionato"));
        return;
    }
    // Set before the confirmation, which takes the receipt from this member.
    f.IDCorrisp = f.IdListaCorrente();
    if (!ConfermaScontrino(f)) return;
    // Just 1 goes to the electronic service. Other values, and a missing data module, which gives
    // 0, go to the printer's file.
    if (CanaleScontrini(f.ModuloDocumenti()) == 1)
        ScontrinoOpenAPI(f);
    else
        ScontrinoRCH(f);
}

} // namespace warf
