/*
 * Rewrites the references of one document in its header row, its cartons and its stock movements.
 * CambiaLineaDocumento runs the whole move: warehouse hold, numbering hold, the caller's
 * preliminary step, the writes, then one confirmation. The old references passed in must still be
 * the stored ones, because both the warehouse query and the updates of cartons and movements
 * search by them. Write errors and standard exceptions end there as a text in `errore`.
 */
#include "documents/core/tipidoc/CambioLineaDocumento.h"

#include <QList>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Statement.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf {

std::unique_ptr<TPresaMagazzino> PresaMovimentiDocumento(plat::Database& db, qint64 id,
                                                         const TRiferimentoDocumento& vecchio)
{
    QList<int> magazzini;
    {
        // The inner block ends the statement and its read transaction before the hold is
        // attempted, so only the list of warehouses outlives the query.
        TransazioneLettura lettura(&db);
        plat::Statement s(&db, lettura.get());
        s.setSql(QStringLiteral("SELECT DISTINCT MAGAZZINO FROM MOVMAG WHERE RIFIDDOC = :ID AND RIFLINEADOC = :LINEA "
                                "AND RIFDATADOC = :DATA AND RIFNUMDOC = :NUMERO"));
        s.setParam(QStringLiteral("ID"), id);
        s.setParam(QStringLiteral("LINEA"), vecchio.Linea);
        s.setParam(QStringLiteral("DATA"), vecchio.Data);
        s.setParam(QStringLiteral("NUMERO"), vecchio.Numero);
        // DISTINCT gives a warehouse once however many movements it has, and a null one is skipped
        // because it names nothing to hold. A document without movements leaves the list empty.
        for (s.execQuery(); !s.eof(); s.next())
            if (!s.field(0).isNull()) magazzini << s.field(0).asInteger();
        s.close();
    }
    try {
        return std::make_unique<TPresaMagazzino>(db, magazzini);
    } catch (const TPresaRifiutata& e) {
        // A refusal is reported here, so the caller must not add a message of its own. Other
        // exceptions pass through.
        Avviso(e.testo());
        return nullptr;
    }
}

void SpostaDocumentoLinea(TAmbitoScrittura& ambito, const QString& tabella, qint64 id,
                          const TRiferimentoDocumento& vecchio, const TRiferimentoDocumento& nuovo, const QString& tipo,
                          bool svuotaNote)
{
    // A table name cannot be a bound parameter, so it is joined into the text after
    // checkedIdentifier has seen it.
    ambito.Esegui(QStringLiteral("UPDATE ") + checkedIdentifier(tabella) +
                      QStringLiteral(" SET DATADOCUMENTO = :DATADOCUMENTO, NDOCUMENTO = :NDOCUMENTO, LINEA = :LINEA, "
                                     "TIPODOCUMENTO = :TIPODOCUMENTO") +
                      (svuotaNote ? QStringLiteral(", NOTE = NULL") : QString()) + QStringLiteral(" WHERE ID = :ID"),
                  {{QStringLiteral("DATADOCUMENTO"), nuovo.Data},
                   {QStringLiteral("NDOCUMENTO"), nuovo.Numero},
                   {QStringLiteral("LINEA"), nuovo.Linea},
                   {QStringLiteral("TIPODOCUMENTO"), tipo},
                   {QStringLiteral("ID"), id}});
    // The ID does not say which table the document is in, so the old line, date and number are
    // matched along with it.
    ambito.Esegui(QStringLiteral("UPDATE PKLISTCOLLI SET LINEADOC = :NUOVALINEA WHERE IDDOC = :ID AND "
                                 "LINEADOC = :LINEA AND DATADOC = :DATA AND NUMERODOC = :NUMERO"),
                  {{QStringLiteral("NUOVALINEA"), nuovo.Linea},
                   {QStringLiteral("ID"), id},
                   {QStringLiteral("LINEA"), vecchio.Linea},
                   {QStringLiteral("DATA"), vecchio.Data},
                   {QStringLiteral("NUMERO"), vecchio.Numero}});
    // The same columns are set and searched, so new and old values need parameters of different
    // names. The WHERE compares the values stored before the update.
    ambito.Esegui(QStringLiteral("UPDATE MOVMAG SET RIFLINEADOC = :NUOVALINEA, RIFDATADOC = :NUOVADATA, "
                                 "RIFNUMDOC = :NUOVONUMERO WHERE RIFIDDOC = :ID AND RIFLINEADOC = :LINEA AND "
                                 "RIFDATADOC = :DATA AND RIFNUMDOC = :NUMERO"),
                  {{QStringLiteral("NUOVALINEA"), nuovo.Linea},
                   {QStringLiteral("NUOVADATA"), nuovo.Data},
                   {QStringLiteral("NUOVONUMERO"), nuovo.Numero},
                   {QStringLiteral("ID"), id},
                   {QStringLiteral("LINEA"), vecchio.Linea},
                   {QStringLiteral("DATA"), vecchio.Data},
                   {QStringLiteral("NUMERO"), vecchio.Numero}});
}

bool CambiaLineaDocumento(TDataModuleLert& dm, plat::Transaction& tr, const QString& tabella, qint64 id,
                          const TRiferimentoDocumento& vecchio, const TRiferimentoDocumento& nuovo, const QString& tipo,
                          bool svuotaNote, const std::function<void()>& primaDiScrivere,
                          const std::function<void(TAmbitoScrittura&)>& altre, QString& errore)
{
    errore.clear();
    plat::Database& db = dm.Contesto()->IBDatabase1;
    try {
        // Locals are destroyed in reverse order: the write scope goes first, then the numbering
        // hold, and this hold last.
        const std::unique_ptr<TPresaMagazzino> presa = PresaMovimentiDocumento(db, id, vecchio);
        if (!presa) return false;
        // Nobody numbers the new line while the document takes its number there.
        TTenutaNumerazione tenuta(dm);
        // Runs before the write scope exists, so an exception from it finds none of the updates
        // below begun.
        if (primaDiScrivere) primaDiScrivere();
        TAmbitoScrittura ambito(db, tr);
        SpostaDocumentoLinea(ambito, tabella, id, vecchio, nuovo, tipo, svuotaNote);
        if (altre) altre(ambito);
        ambito.Conferma();
        return true;
    } catch (const ErroreScrittura& e) {
        errore = e.testo();
    } catch (const std::exception& e) {
        errore = QString::fromUtf8(e.what());
    }
    // An empty text would read as a refused hold, so a failure without a message gets a generic
    // one.
    if (errore.isEmpty()) errore = QStringLiteral("errore sconosciuto");
    return false;
}

} // namespace warf
