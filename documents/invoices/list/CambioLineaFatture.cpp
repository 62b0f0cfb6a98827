/*
 * Moves the invoice selected in the list to another document line, from a menu action that this
 * helper takes over from the form. One handler does the work in a fixed order: refresh the list,
 * read the header, refuse invoices already moved in the warehouse or registered, take the lock,
 * check the rows, ask for the new line, then write. The lock is tied to the form's Transazione2,
 * and restarting that transaction gives it up. The two reads use short transactions of their own,
 * so they leave the lock alone. The form is held by reference and must outlive the helper.
 */
#include "documents/invoices/list/CambioLineaFatture.h"

#include <QAction>
#include <QDate>
#include <QLineEdit>

#include "documents/core/lert/DMLert.h"
#include "documents/core/tipidoc/CambioLineaDocumento.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/list/FrameFattureEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/Schema.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/PresaMagazzino.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

// Snapshot of the header taken before the lock. The two flags decide whether the change may go on;
// line, number and date later identify the old document to CambiaLineaDocumento.
struct Testata {
    QString Linea, Numero, Scaricato, Registrato;
    QDate Data;
};

} // namespace

TCambioLineaFatture::TCambioLineaFatture(TFattureForm& finestra) : TAiutante(finestra), f_(finestra)
{
    setObjectName(QStringLiteral("CambioLineaFatture"));
    QAction* voce = f_.FrameFattureEdit1_1->Cambiolineafattura1;
    // Drops whatever slots of the form hang on this action. Without it, a handler of the form
    // would run beside the one connected next.
    QObject::disconnect(voce, &QAction::triggered, &f_, nullptr);
    connect(voce, &QAction::triggered, this, plat::guarded([this] { FrameFattureEdit1_1Cambiolineafattura1Click(); }, &f_));
}

void TCambioLineaFatture::FrameFattureEdit1_1Cambiolineafattura1Click()
{
    f_.FrameFattureEdit1_1ButtonAggiornaClick();
    if (f_.ListaVuota()) {
        Informazione(QStringLiteral("Premere Nuovo per inserire un nuovo record"));
        return;
    }
    if (!f_.ScritturaConsentita()) return;
    TTabXForm* ctx = f_.Contesto();
    TDataModuleLert* dm = f_.ModuloDocumenti();
    const QString id = f_.IdListaCorrente();
    const qint64 idFattura = id.toLongLong();
    // A table name cannot be a bound parameter, so it is checked as an identifier before being
    // joined into the SQL. The id is bound.
    const QString tabella = checkedIdentifier(f_.TabellaTestata);
    Testata vecchia;
    try {
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT LINEA, NDOCUMENTO, DATADOCUMENTO, COALESCE(SCARICATO, 0), "
                                         "COALESCE(REGISTRATO, 0) FROM ") +
                              tabella + QStringLiteral(" WHERE ID = :ID"),
                          {{QStringLiteral("ID"), idFattura}});
        s.execQuery();
        // The list can still show an invoice whose row is gone from the table.
        if (s.eof()) {
            Avviso(TestoRecordCancellato());
            return;
        }
        vecchia.Linea = s.field(0).asString().trimmed();
        vecchia.Numero = s.field(1).asString().trimmed();
        vecchia.Data = s.field(2).isNull() ? QDate() : s.field(2).asDate();
        vecchia.Scaricato = s.field(3).asString().trimmed();
        vecchia.Registrato = s.field(4).asString().trimmed();
        s.close();
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    // COALESCE turns a null flag into 0, so an unset one passes. Here every other filled value
    // refuses, whereas the registered flag below refuses only on exactly 1.
    if (!vecchia.Scaricato.isEmpty() && vecchia.Scaricato != QLatin1String("0")) {
        Avviso(f_.Acquisto ? QStringLiteral("Il documento corrente è già stato caricato. Impossibile modificarlo")
                           : QStringLiteral("Il documento corrente è già stato scaricato. Impossibile modificarlo"));
        return;
    }
    if (vecchia.Registrato == QLatin1String("1")) {
        Avviso(QStringLiteral("Il documento corrente è già stato registrato. Impossibile modificarlo"));
        return;
    }
    // LockFatture takes no argument, so the id is put into the form first.
    f_.IDDocumento = id;
    if (!f_.LockFatture()) {
        Avviso(QStringLiteral("Attenzione: il documento corrente è in uso da un'altro utente"));
        return;
    }
    // Gives up the lock by restarting its transaction. A failure is swallowed so that it cannot
    // replace the message or return that follows. An exit added while the lock is held must call
    // this first.
    auto rilascia = [this] {
        try {
            f_.Transazione2.restart();
        } catch (const std::exception&) {
        }
    };
    try {
        const QString ubicazioni = dm->ModuloMagazzino->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false).trimmed();
        // Only sales invoices are checked, and only if the locations setting is neither empty nor
        // "0".
        if (!f_.Acquisto && !ubicazioni.isEmpty() && ubicazioni != QLatin1String("0")) {
            TransazioneLettura tr(&ctx->IBDatabase1);
            plat::Statement s(&ctx->IBDatabase1, tr.get());
            // Counts rows that have an article code but no NUMERATA mark. Of three rows, one
            // without a code, one marked 1 and one with a null mark, only the last counts, and
            // that one is enough to stop the change.
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT COUNT(*) FROM RIGHE WHERE CODICEFATTURA = :ID AND "
                                             "COALESCE(CODICEARTICOLO, '') <> '' AND COALESCE(NUMERATA, 0) = 0"),
                              {{QStringLiteral("ID"), idFattura}});
            s.execQuery();
            const bool daSplittare = !s.eof() && s.field(0).asInteger() > 0;
            s.close();
            if (daSplittare) {
                rilascia();
                Errore(QStringLiteral("Si deve eseguire il duplica/splitta delle righe prima di poter eseguire il cambio "
                                      "linea documento"));
                return;
            }
        }
    } catch (const std::exception& e) {
        rilascia();
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }

    // The dialog receives the address of this member, so it is filled before the dialog is built.
    cella_ = dm;
    TCambioLineaDDTForm dialogo(&f_, f_.Acquisto ? TDocumentoCambioLinea::FatturaCar : TDocumentoCambioLinea::Fattura, id,
                                &cella_);
    const bool confermato = dialogo.showModal() == plat::mrOk;
    // The lock kept others out while the dialog was open.
    rilascia();
    // Cancelling leaves with the lock already released, because the release comes before this
    // test.
    if (!confermato) return;
    TRiferimentoDocumento nuovo;
    QString tipo;
    if (!dialogo.Scelta(nuovo, tipo)) return;

    // Header, cartons and movements together, under a hold of the
    // movements' warehouses: a closing under way keeps the invoice on its line.
    QString errore;
    // The old reference goes in next to the new one, and errore carries the reason back on
    // failure.
    const bool cambiata = CambiaLineaDocumento(*dm, f_.Transazione2, tabella, idFattura,
                                               {vecchia.Linea, vecchia.Numero, vecchia.Data}, nuovo, tipo, false, {}, {},
                                               errore);
    // Release and refresh run after success and failure alike, so the list is reloaded in both
    // cases.
    rilascia();
    f_.AggiornaLista(id);
    if (!cambiata) {
        // A refusal without an error text ends here without a further message.
        if (!errore.isEmpty()) Errore(TestoErrore(QStringLiteral("Errore interno durante il cambio"), errore));
        return;
    }
    Informazione(QStringLiteral("Cambio effettuato"));
}

} // namespace warf
