// The row writer of the quick rows of a note.
#include "documents/transport_notes/rows/InserisciRigheDDT.h"

#include <QVariant>

#include "documents/core/lert/DMLert.h"
#include "documents/transport_notes/rows/RiconosciBarcodeDDT.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Query.h"

namespace warf {

namespace {

// Appends rows to one note through two statements held for the writer's life, one reading the
// highest row number and one inserting. Construction seeds NumeroUltimaRiga from the table; each
// InserisciRiga then binds one row, executes, and only afterwards advances that counter, which is
// not read again between inserts. Nothing here commits, so a run of inserts stays pending on the
// context's shared transaction.
const QString kRigheDDT = QStringLiteral("RIGHEDDT");
const QString kRigheDDTCar = QStringLiteral("RIGHEDDTCAR");

// NULL for an empty text or a zero number, as the rows of a quick import
// leave absent what the file does not give.
QVariant testoONull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant numeroONull(double v) { return v == 0 ? QVariant() : QVariant(v); }
QVariant interoONull(int v) { return v == 0 ? QVariant() : QVariant(v); }

} // namespace

// Assigning a default-constructed row takes the resets from the struct's own initialisers, so a
// field added there is cleared too.
void AzzeraRigaRapida(RigaRapidaDDT& riga) { riga = RigaRapidaDDT(); }

struct TDDT_InserisciRighe::Istruzioni {
    // Both queries share one transaction, so the maximum also counts rows inserted here but not
    // yet committed.
    explicit Istruzioni(TTabXForm* ctx)
        : massimo(&ctx->IBDatabase1, &ctx->IBTransaction1), inserimento(&ctx->IBDatabase1, &ctx->IBTransaction1)
    {
    }
    plat::Query massimo, inserimento;
};

TDDT_InserisciRighe::TDDT_InserisciRighe(bool modoCarico, const QString& idDDT, TDataModuleLert& modulo)
    : ModoCarico(modoCarico), IdDDT(idDDT), modulo_(modulo)
{
    NumeroUltimaRiga = UltimaRiga();
}

// Defined here, where Istruzioni is complete, because the unique_ptr must be able to delete it.
TDDT_InserisciRighe::~TDDT_InserisciRighe() = default;

int TDDT_InserisciRighe::UltimaRiga()
{
    TTabXForm* ctx = modulo_.Contesto();
    if (!istruzioni_) istruzioni_ = std::make_unique<Istruzioni>(ctx);
    plat::Query& q = istruzioni_->massimo;
    // The table name cannot be a parameter, so it is built into the text; ModoCarico is const,
    // which keeps the prepared text valid for later calls.
    if (q.sql().isEmpty()) {
        q.setSql(QStringLiteral("SELECT MAX(NRIGA) AS ULTIMA FROM ") + (ModoCarico ? kRigheDDTCar : kRigheDDT) +
                 QStringLiteral(" WHERE CODICEDOCUMENTO = :ID"));
        ctx->IBTransaction1.startIfNeeded();
        q.prepare();
    }
    // Repeated outside the preparation because a later call skips that branch and the caller may
    // have ended the transaction meanwhile.
    ctx->IBTransaction1.startIfNeeded();
    q.setParam(QStringLiteral("ID"), IdDDT.toLongLong());
    q.open();
    // MAX without GROUP BY returns one row even for a note without rows, holding NULL; the 0 then
    // depends on asInteger, not on the eof test.
    const int ultima = q.eof() ? 0 : q.fieldByName(QStringLiteral("ULTIMA")).asInteger();
    q.close();
    return ultima;
}

void TDDT_InserisciRighe::InserisciRiga(const RigaRapidaDDT& riga)
{
    TTabXForm* ctx = modulo_.Contesto();
    if (!istruzioni_) istruzioni_ = std::make_unique<Istruzioni>(ctx);
    plat::Query& q = istruzioni_->inserimento;
    try {
        ctx->IBTransaction1.startIfNeeded();
        if (q.sql().isEmpty()) {
            // The amount is the statement's own: price times quantity less
            // the three discounts in turn, NULL without price or quantity.
            q.setSql(QStringLiteral(
                         "INSERT INTO %1 (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, "
                         "CODICEARTICOLOCLIFOR, DESCRIZIONE, UDM, QUANTITAINCIFRE, PREZZOUNITARIO, SCONTO, SCONTO2, "
                         "SCONTO3, IMPORTO, CODIVA, AGENTE, PERCPROVVIGIONE, SERIALE, CODICECARTONE, SERIALECARTONE) "
                         "VALUES (:CODICEDOCUMENTO, :NRIGA, :CODICEARTICOLO, :ESTENSIONECODICE, :CODICEARTICOLOCLIFOR, "
                         ":DESCRIZIONE, :UDM, :QUANTITAINCIFRE, :PREZZOUNITARIO, :SCONTO1, :SCONTO2, :SCONTO3, "
                         "(CAST(:PREZZOUNITARIO_I AS DOUBLE PRECISION))*(CAST(:QUANTITAINCIFRE_I AS DOUBLE PRECISION))"
                         "*(1-COALESCE(CAST(:SCONTO1_I AS DOUBLE PRECISION),0)/100)"
                         "*(1-COALESCE(CAST(:SCONTO2_I AS DOUBLE PRECISION),0)/100)"
                         "*(1-COALESCE(CAST(:SCONTO3_I AS DOUBLE PRECISION),0)/100), "
                         ":CODIVA, :AGENTE, :PERCPROVVIGIONE, :SERIALE, :CODICECARTONE, :SERIALECARTONE)")
                         .arg(ModoCarico ? kRigheDDTCar : kRigheDDT));
            q.prepare();
        }
        QString descrizione = riga.Descrizione;
        // Swaps one character for one on a copy, so the text keeps its length and the caller's row
        // is untouched.
        descrizione.replace(QLatin1Char('\''), QChar(0x00B4));
        // A zero price or quantity becomes NULL here and makes the whole amount NULL, while a NULL
        // discount counts as 0 and leaves its factor at 1.
        const QVariant prezzo = numeroONull(riga.PrezzoUnitario), quantita = numeroONull(riga.Quantita),
                       sc1 = numeroONull(riga.Sconto1), sc2 = numeroONull(riga.Sconto2), sc3 = numeroONull(riga.Sconto3);
        q.setParam(QStringLiteral("CODICEDOCUMENTO"), IdDDT.toLongLong());
        q.setParam(QStringLiteral("NRIGA"), NumeroUltimaRiga + 1);
        q.setParam(QStringLiteral("CODICEARTICOLO"), testoONull(riga.CodiceArticolo));
        q.setParam(QStringLiteral("ESTENSIONECODICE"), testoONull(riga.Estensione));
        q.setParam(QStringLiteral("CODICEARTICOLOCLIFOR"), testoONull(riga.CodiceArticoloCliFor));
        q.setParam(QStringLiteral("DESCRIZIONE"), testoONull(descrizione));
        q.setParam(QStringLiteral("UDM"), testoONull(riga.Udm));
        q.setParam(QStringLiteral("QUANTITAINCIFRE"), quantita);
        q.setParam(QStringLiteral("PREZZOUNITARIO"), prezzo);
        q.setParam(QStringLiteral("SCONTO1"), sc1);
        q.setParam(QStringLiteral("SCONTO2"), sc2);
        q.setParam(QStringLiteral("SCONTO3"), sc3);
        // The amount has its own parameters, which must receive the same values as the columns or
        // the stored amount would disagree with them. Price 10, quantity 3 and discounts 10 and 5
        // give 10*3*0.9*0.95 = 25.65, with no rounding in the expression.
        q.setParam(QStringLiteral("PREZZOUNITARIO_I"), prezzo);
        q.setParam(QStringLiteral("QUANTITAINCIFRE_I"), quantita);
        q.setParam(QStringLiteral("SCONTO1_I"), sc1);
        q.setParam(QStringLiteral("SCONTO2_I"), sc2);
        q.setParam(QStringLiteral("SCONTO3_I"), sc3);
        q.setParam(QStringLiteral("CODIVA"), interoONull(riga.CodIva));
        q.setParam(QStringLiteral("AGENTE"), interoONull(riga.Agente));
        q.setParam(QStringLiteral("PERCPROVVIGIONE"), numeroONull(riga.PercProvvigione));
        q.setParam(QStringLiteral("SERIALE"), testoONull(riga.Seriale));
        q.setParam(QStringLiteral("CODICECARTONE"), testoONull(riga.CodiceCartone));
        q.setParam(QStringLiteral("SERIALECARTONE"),
                   riga.CodiceCartone.isEmpty() ? QVariant() : testoONull(riga.SerialeCartone));
        q.execSQL();
    } catch (const std::exception& e) {
        // Failures to start the transaction or prepare also arrive here as EDDT_Errore. No
        // rollback is done, so what happens to the rows inserted earlier is the caller's decision.
        throw EDDT_Errore(QStringLiteral("Inserimento riga fallito:\r") + QString::fromUtf8(e.what()));
    }
    // Reached only after a successful insert: if row 6 fails, the counter stays at 5 and the next
    // attempt uses 6 again, leaving no gap.
    ++NumeroUltimaRiga;
}

} // namespace warf
