/*
 * Collects what the shared kit explosion needs from the current row's fields and starts it.
 * CercaDistinta fills a descriptor from the fields, then adds callbacks for the band price, the
 * article link and the preparation of the dialog, along with the frame's row writer. When the
 * dialog is prepared, the customer's band is found first, and that band, the kit and the quantity
 * then give the discounts to propose. Nothing starts without an open context and initialised rows.
 */
#include "documents/transport_notes/rows/DistintaDDT.h"

#include "documents/core/distinte/RipDistForm.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/RigheKit.h"
#include "documents/transport_notes/rows/ComandiRigheAssistite.h"
#include "documents/transport_notes/rows/FrameDDTTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"

namespace warf {

namespace {

const QString S(const char* s) { return QString::fromLatin1(s); }

// A null column reads as an empty string, so callers test null and blank alike.
QString testo(plat::Query& q, const char* c)
{
    plat::Field& f = q.fieldByName(QString::fromLatin1(c));
    return f.isNull() ? QString() : f.asString();
}

double numero(plat::Query& q, const char* c)
{
    plat::Field& f = q.fieldByName(QString::fromLatin1(c));
    return f.isNull() ? 0.0 : f.asFloat();
}

} // namespace

// The invoice holder is asked only when the customer's own band is "0" or blank. A customer with
// band "2" gives "2" after one query; one with "0" whose holder has "3" gives "3". An unknown
// customer leaves both values empty and gives "0".
QString FasciaCliente(plat::Database& db, plat::Transaction& tr, const QString& cliente)
{
    tr.startIfNeeded();
    plat::Query q(&db, &tr);
    ImpostaIstruzione(q, S("SELECT TIPOPREZZO, INTESTATARIOFATTURA FROM CLIENTI WHERE CODICE = :CODICE"),
                      {{S("CODICE"), cliente}});
    q.open();
    QString fascia, intestatario;
    if (!q.eof()) {
        fascia = testo(q, "TIPOPREZZO").trimmed();
        intestatario = testo(q, "INTESTATARIOFATTURA").trimmed();
    }
    q.close();
    if (fascia.isEmpty()) fascia = S("0");
    if (fascia == QLatin1String("0") && !intestatario.isEmpty()) {
        ImpostaIstruzione(q, S("SELECT TIPOPREZZO FROM CLIENTI WHERE CODICE = :CODICE"), {{S("CODICE"), intestatario}});
        q.open();
        if (!q.eof() && !testo(q, "TIPOPREZZO").trimmed().isEmpty()) fascia = testo(q, "TIPOPREZZO").trimmed();
        q.close();
    }
    return fascia.isEmpty() ? S("0") : fascia;
}

bool ScontiSpeciali(plat::Database& db, plat::Transaction& tr, const QString& fascia, const QString& codice,
                    const QString& estensione, double quantita, double sconti[3])
{
    bool ok = false;
    // The band must be a whole number: " 12 " becomes 12, while an empty or lettered band returns
    // false before any query runs.
    const int idFascia = fascia.trimmed().toInt(&ok);
    if (!ok) return false;
    tr.startIfNeeded();
    plat::Query q(&db, &tr);
    ImpostaIstruzione(q, S("SELECT LISTINOSCONTISPEC FROM FASCESC WHERE ID = :ID"), {{S("ID"), idFascia}});
    q.open();
    const QString lista = q.eof() ? QString() : testo(q, "LISTINOSCONTISPEC").trimmed();
    q.close();
    // The list is only tested for being filled in; the procedure receives the band's number, not
    // the list.
    if (lista.isEmpty()) return false;
    ImpostaIstruzione(q,
                      S("SELECT SCONTO1, SCONTO2, SCONTO3 FROM APPLICASCONTISPECIALI(:FASCIA, :CODICE, :ESTENSIONE, "
                        ":QUANTITA, :DATA)"),
                      {{S("FASCIA"), idFascia},
                       {S("CODICE"), codice},
                       {S("ESTENSIONE"), estensione},
                       {S("QUANTITA"), quantita},
                       {S("DATA"), QDateTime::currentDateTime()}});
    q.open();
    if (!q.eof()) {
        sconti[0] = numero(q, "SCONTO1");
        sconti[1] = numero(q, "SCONTO2");
        sconti[2] = numero(q, "SCONTO3");
    }
    q.close();
    // True means that the band has a list, even if the procedure returned no row; the caller's
    // values then stay as they were.
    return true;
}

void CercaDistinta(TFrameDDTTestoEdit& f)
{
    if (!f.SlotContesto || !*f.SlotContesto || !f.Righe()) return;
    TKitDaEditore e = KitDaCampi(f.ModuloDocumenti, f, S("DisabilitaDistinteDDT"), *f.EditCodiceArticolo, *f.EditEstensione,
                                 *f.EditQuantita, *f.EditDataDoc, f.CodiceClienteDoc, f.AgenteDoc, f.CodIvaDefaultDoc);
    // The customer's band may list special discounts for the kit: the
    // dialog proposes them.
    TTabXForm* ctx = *f.SlotContesto;
    e.PreparaDialogo = [&f, ctx](TRipDistForm& dialogo, const QString& estensione, double quantita) {
        // The zeros are what the dialog shows when the band has a list but the procedure returns
        // no row.
        double speciali[3] = {0, 0, 0};
        const QString fascia = FasciaCliente(ctx->IBDatabase1, ctx->IBTransaction1, f.CodiceClienteDoc);
        if (!ScontiSpeciali(ctx->IBDatabase1, ctx->IBTransaction1, fascia, dialogo.EditCodiceArticolo->text(),
                            estensione, quantita, speciali))
            return;
        dialogo.EditSconto1->setText(plat::floatToStr(speciali[0]));
        dialogo.EditSconto2->setText(plat::floatToStr(speciali[1]));
        dialogo.EditSconto3->setText(plat::floatToStr(speciali[2]));
    };
    e.PrezzoFascia = [&f](const QString& fascia, const QString& codice, const QString& estensione,
                          const QString& quantita, const QString& agente) {
        return f.PrezzoArticoloFascie(fascia, codice, estensione, quantita, agente);
    };
    e.AgganciaPerCodice = [&f](const QString& c, const QString& est) { return f.AgganciaArticoloByCodice(c, est); };
    e.Scrittura = f.Comandi()->Scrittura();
    EsplodiKitRigaCorrente(e);
}

} // namespace warf
