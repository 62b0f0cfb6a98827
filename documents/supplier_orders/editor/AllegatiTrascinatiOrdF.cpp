// Files dropped from the shell on the supplier-order editor: each copied
// with the order's number and date before its name, beside the order's
// attachments (the attachments' base folder of supplier orders, or their
// PDF archive), and recorded as a file of the archive linked to the order.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/lert/DMLert.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/util/File.h"
#include "platform/db/Query.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

QString virgolette(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// Strips separators of both kinds from both ends, so the result can be joined with a single slash:
// "\PDF\2024\" becomes "PDF\2024". Separators inside the text stay as they are, and a text made of
// separators alone ends up empty.
QString senzaBarre(QString s)
{
    while (s.endsWith(QLatin1Char('/')) || s.endsWith(QLatin1Char('\\'))) s.chop(1);
    while (s.startsWith(QLatin1Char('/')) || s.startsWith(QLatin1Char('\\'))) s.remove(0, 1);
    return s;
}

// Where the dropped files of an order go; Errore says why none, when set.
struct TDestinazione {
    // The ID of the PERCORSIBASE row that Base came from. It is what DOCESTERNI stores as
    // PERCORSOBASE, so it must stay paired with Base.
    int IdBase = 0;
    QString Base;        // the base folder, without a trailing separator
    QString Parziale;    // the sub-folder of the PDF archive (empty: none)
    bool ArchivioPdf = false;
    QString Errore;
};

// Picks between two set-ups by the AbilitaGenPDFOrdF setting: the folder tied to the ORDF
// situation, or the PDF archive with a sub-folder per supplier. Failures come back as text in
// Errore instead of being shown here, so the caller must test it before using the other fields.
TDestinazione destinazione(TTabXForm* ctx, TDataModuleLert* dm, const QString& fornitore)
{
    TDestinazione d;
    d.ArchivioPdf = dm->ValoreTabX(QStringLiteral("AbilitaGenPDFOrdF"), false).trimmed() == QLatin1String("1");
    plat::Query q(&ctx->IBDatabase1, &ctx->IBTransaction1);
    ctx->IBTransaction1.startIfNeeded();
    // Runs one query and takes ID and PERCORSO from its first row, returning whether there was a
    // row. A NULL path still counts as found but leaves Base empty, which both callers then refuse
    // as a folder that doesn't exist.
    auto leggi = [&](const QString& sql, const ParametriSql& p) {
        ImpostaIstruzione(q, sql, p);
        q.open();
        const bool trovato = !q.eof();
        if (trovato) {
            d.IdBase = q.fieldByName(QStringLiteral("ID")).asInteger();
            const plat::Field& percorso = q.fieldByName(QStringLiteral("PERCORSO"));
            // Trailing separators go because cartellaFile looks for a slash right after the base:
            // "/srv/docs/" becomes "/srv/docs". The size test keeps a lone "/" from being emptied.
            d.Base = percorso.isNull() ? QString() : percorso.asString().trimmed();
            while (d.Base.size() > 1 && (d.Base.endsWith(QLatin1Char('/')) || d.Base.endsWith(QLatin1Char('\\')))) d.Base.chop(1);
        }
        q.close();
        return trovato;
    };
    if (!d.ArchivioPdf) {
        if (!leggi(QStringLiteral("SELECT FIRST 1 B.ID, B.PERCORSO FROM PERCORSIBASESITUAZIONI S JOIN PERCORSIBASE B "
                                  "ON S.IDPERCORSO = B.ID WHERE UPPER(S.NOMESITUAZIONE) = :SITUAZIONE ORDER BY B.ID"),
                   {{QStringLiteral("SITUAZIONE"), QStringLiteral("ORDF")}})) {
            d.Errore = QStringLiteral("Nessun percorso base configurato per la gestione degli allegati ordini fornitori");
            return d;
        }
        // The empty test has to come first: QDir built on an empty path means the current
        // directory, which exists, so an unset path would otherwise pass.
        if (d.Base.isEmpty() || !QDir(d.Base).exists())
            d.Errore = QStringLiteral("Il percorso base ") + virgolette(d.Base) +
                       QStringLiteral(" (ID %1) configurato per la gestione degli allegati ordini fornitori non esiste")
                           .arg(d.IdBase);
        return d;
    }
    const QString idTesto = dm->ValoreTabX(QStringLiteral("IDPercorsoPDFOrdF"), false).trimmed();
    if (idTesto.isEmpty()) {
        d.Errore = QStringLiteral("È abilitata la storicizzazione dei PDF ma non è stato impostato un percorso base di riferimento");
        return d;
    }
    bool numero = false;
    // A setting such as "12a" fails the conversion, and the short circuit below then skips the
    // query. Bad number and unknown ID share one message, which shows the text as it was typed in
    // the setting.
    const int id = idTesto.toInt(&numero);
    if (!numero || !leggi(QStringLiteral("SELECT ID, PERCORSO FROM PERCORSIBASE WHERE ID = :ID"), {{QStringLiteral("ID"), id}})) {
        d.Errore = QStringLiteral("Il percorso base ID %1 configurato per la storicizzazione dei PDF non è stato trovato").arg(idTesto);
        return d;
    }
    if (d.Base.isEmpty() || !QDir(d.Base).exists()) {
        d.Errore = QStringLiteral("Il percorso base ") + virgolette(d.Base) +
                   QStringLiteral(" (ID %1) configurato per la storicizzazione dei PDF non esiste").arg(d.IdBase);
        return d;
    }
    // The configured sub-folder and the supplier's code are joined with one slash: "/PDF/" and
    // "C001" give "PDF/C001". Either may be empty, and with both empty the files go straight into
    // the base folder.
    d.Parziale = senzaBarre(dm->ValoreTabX(QStringLiteral("PercorsoParPDFOrdF"), false).trimmed());
    if (!fornitore.isEmpty()) d.Parziale = d.Parziale.isEmpty() ? fornitore : d.Parziale + QLatin1Char('/') + fornitore;
    const QString cartella = d.Parziale.isEmpty() ? d.Base : d.Base + QLatin1Char('/') + d.Parziale;
    // mkpath also succeeds when the folder is already there, so later drops for the same supplier
    // pass through here unchanged.
    if (!QDir().mkpath(cartella))
        d.Errore = QStringLiteral("Impossibile creare la directory ") + virgolette(cartella) +
                   QStringLiteral(" per la storicizzazione degli allegati");
    return d;
}

// The folder a dropped file is copied into and the sub-folder stored for
// it.
void cartellaFile(const TDestinazione& d, const QFileInfo& file, QString& cartella, QString& parziale)
{
    // In the PDF archive the place the file came from doesn't matter: it goes to the sub-folder
    // worked out, and created, by destinazione.
    if (d.ArchivioPdf) {
        cartella = d.Parziale.isEmpty() ? d.Base : d.Base + QLatin1Char('/') + d.Parziale;
        parziale = d.Parziale;
        return;
    }
    // The folder holding the file, without its name. The test below wants a slash right after the
    // base, so with base "/srv/docs" a file in "/srv/docs2" isn't taken as being below it.
    const QString propria = file.absolutePath();
    // A file already below the base folder is copied beside itself.
    if (propria.startsWith(d.Base, Qt::CaseInsensitive) &&
        (propria.size() == d.Base.size() || propria.at(d.Base.size()) == QLatin1Char('/'))) {
        // With base "/srv/docs", a file in "/srv/docs/2024" is copied into that same folder and
        // "2024" is stored as its sub-folder. A file directly in the base folder gives an empty
        // sub-folder.
        cartella = propria;
        parziale = senzaBarre(propria.mid(d.Base.size()));
        return;
    }
    cartella = d.Base;
    parziale.clear();
}

} // namespace

void TOrdFForm::dragEnterEvent(QDragEnterEvent* e)
{
    // Anything carrying URLs is let in at this stage; dropEvent sorts out which of them are local
    // files.
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TOrdFForm::dropEvent(QDropEvent* e)
{
    // Web links and other non-local URLs are dropped here, since the copy later works on file
    // system paths.
    QStringList file;
    for (const QUrl& u : e->mimeData()->urls())
        if (u.isLocalFile()) file << u.toLocalFile();
    e->acceptProposedAction();
    if (file.isEmpty()) return;
    // The drop ends with the file manager first; the questions come after.
    QTimer::singleShot(0, this, plat::guarded([this, file] { AggiungiFileTrascinati(file); }, this));
}

void TOrdFForm::AggiungiFileTrascinati(const QStringList& file)
{
    // The right to write is asked here rather than on the drop, because this runs from the timer
    // after the drop event has ended.
    if (file.isEmpty() || !ScritturaConsentita()) return;
    if (ListaVuota()) {
        Avviso(QStringLiteral("Selezionare un documento"));
        return;
    }
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    // The order's id, number and date are read before any dialog opens, so the question, the file
    // names and the links all refer to the same order.
    const QString id = IdListaCorrente();
    const QString numero = CampoLista(QStringLiteral("NDOCUMENTO"));
    // A missing or NULL date becomes an invalid QDate, whose text is empty: the question shows no
    // date and order 125 gets "125__" as its prefix before the substitution of characters.
    plat::Field* campoData = QueryLista.findField(QStringLiteral("DATADOCUMENTO"));
    const QDate data = campoData && !campoData->isNull() ? campoData->asDate() : QDate();
    // Resolved before the question, so a wrong configuration is reported without first asking the
    // user to confirm.
    const TDestinazione d = destinazione(ctx, dm, CampoLista(QStringLiteral("CODICECLIENTE")));
    if (!d.Errore.isEmpty()) {
        Avviso(d.Errore);
        return;
    }
    // Each arg call binds to its own literal before the pieces are joined, so the count of files
    // can't land in the placeholders of the number and date.
    const QString domanda = (file.size() == 1 ? QStringLiteral("Aggiungere l'allegato ")
                                              : QStringLiteral("Aggiungere %1 allegati ").arg(file.size())) +
                            QStringLiteral("al documento corrente n° %1 del %2?")
                                .arg(numero, data.toString(QStringLiteral("dd/MM/yyyy")));
    if (!Conferma(domanda)) return;
    // Order 125 of 3 March 2024 gives "125_03_03_2024_", so "offer.pdf" is stored as
    // "125_03_03_2024_offer.pdf". The substitution covers the prefix alone; the file's own name is
    // appended unchanged.
    const QString prefisso = TFile::SostituisciCaratteriNonValidi(
        numero + QLatin1Char('_') + data.toString(QStringLiteral("dd_MM_yyyy")) + QLatin1Char('_'), QLatin1Char('_'));

    for (const QString& percorso : file) {
        const QFileInfo info(percorso);
        QString cartella, parziale;
        cartellaFile(d, info, cartella, parziale);
        const QString nome = prefisso + info.fileName();
        const QString copia = cartella + QLatin1Char('/') + nome;
        // A file of the same name is never overwritten: this one is left out.
        if (QFileInfo::exists(copia)) {
            Avviso(QStringLiteral("Il file ") + virgolette(copia) +
                   QStringLiteral(" esiste già: l'allegato ") + info.fileName() + QStringLiteral(" non viene aggiunto"));
            continue;
        }
        // QFile::copy refuses an existing target too, so a file that appears after the check above
        // ends in this error and isn't replaced.
        QFile sorgente(percorso);
        if (!sorgente.copy(copia)) {
            Avviso(QStringLiteral("Impossibile copiare il file ") + virgolette(percorso) + QStringLiteral(" in ") +
                   virgolette(copia) + QStringLiteral(":\r") + sorgente.errorString());
            continue;
        }
        // The record is written after the copy, so a failed copy leaves no row pointing to a file
        // that isn't there. The reverse case, a copy without its record, is undone in the catch.
        try {
            // One transaction per file: those already committed keep their records when a later
            // one fails.
            plat::Transaction tr(&ctx->IBDatabase1);
            TAmbitoScrittura ambito(ctx->IBDatabase1, tr);
            // The number is taken before the insert because the link row further down needs it as
            // IDDOCESTERNO.
            const qint64 idFile = ctx->ValoreGeneratore(QStringLiteral("IDDOCESTERNICOUNTER")).toLongLong();
            ambito.Esegui(QStringLiteral("INSERT INTO DOCESTERNI (ID, PERCORSOBASE, PERCORSOPARZIALE, NOMEFILE, DATAORAINSERIMENTO, "
                                         "OPERATOREINSERIMENTO, TIPO) VALUES (:ID, :BASE, :PARZIALE, :NOME, CURRENT_TIMESTAMP, "
                                         ":OPERATORE, 1)"),
                          {{QStringLiteral("ID"), idFile},
                           {QStringLiteral("BASE"), d.IdBase},
                           {QStringLiteral("PARZIALE"), parziale.isEmpty() ? QVariant() : QVariant(parziale)},
                           {QStringLiteral("NOME"), nome},
                           {QStringLiteral("OPERATORE"), ctx->GetNumUser()}});
            // Read in the same transaction as the inserts. MAX over no rows yields a NULL, so the
            // first attachment of an order gets row 1; with 4 as the highest number the next gets
            // 5.
            plat::Query q(&ctx->IBDatabase1, &tr);
            ImpostaIstruzione(q,
                              QStringLiteral("SELECT MAX(NRIGA) FROM DOCESTERNICOLL WHERE UPPER(TIPOCOLLEGAMENTO) = :TIPO AND "
                                             "RIFCOLLEGAMENTO = :RIF"),
                              {{QStringLiteral("TIPO"), QStringLiteral("ORDF")}, {QStringLiteral("RIF"), id.toLongLong()}});
            q.open();
            const int riga = q.eof() || q.field(0)->isNull() ? 1 : q.field(0)->asInteger() + 1;
            q.close();
            ambito.Esegui(QStringLiteral("INSERT INTO DOCESTERNICOLL (ID, IDDOCESTERNO, NRIGA, TIPOCOLLEGAMENTO, RIFCOLLEGAMENTO) "
                                         "VALUES (GEN_ID(IDDOCESTERNICOLLCOUNTER, 1), :FILE, :NRIGA, 'OrdF', :RIF)"),
                          {{QStringLiteral("FILE"), idFile}, {QStringLiteral("NRIGA"), riga}, {QStringLiteral("RIF"), id.toLongLong()}});
            ambito.Conferma();
            tr.commit();
        } catch (const std::exception& e) {
            // The copy of a file that has no record goes again; the files
            // before it keep theirs, the following ones are left out.
            QFile::remove(copia);
            // The cast gives null for exceptions of other types, and the message then falls back
            // to what().
            const auto* scrittura = dynamic_cast<const ErroreScrittura*>(&e);
            Errore(QStringLiteral("Fallito aggiornamento tabella degli allegati\r\n") +
                   (scrittura ? scrittura->testo() : QString::fromUtf8(e.what())));
            // A database error ends the whole batch, whereas a name clash or a failed copy above
            // skips just that file.
            break;
        }
    }
    // Reached after a failure as well, since files before it may already be linked to the order.
    AggiornaLista(id);
}

} // namespace warf
