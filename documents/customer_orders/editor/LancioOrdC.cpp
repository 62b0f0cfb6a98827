// Handing an order to production: the work units or the kit launch of the
// list page, the production launch built from the rows' production tags,
// and the library's production preview.
#include "documents/customer_orders/editor/LancioOrdC.h"

#include <QCheckBox>
#include <cstdint>

#include "documents/core/editor/ChiamataVelmoElab.h"
#include "documents/core/editor/ProduzioneDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/customer_orders/editor/FinestreOrdC.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"

namespace warf {

// Pure text building, kept free of the archive. The lines are separated by carriage returns alone,
// and the closing sentence always follows, so the caller must test for an empty list first, as
// LancioDistinta does.
QString TestoLavorazioniSenzaTerminale(const std::vector<TKitSenzaTerminale>& kit)
{
    QString t = QStringLiteral("Nel testo dell'ordine sono presenti uno o più articoli nelle cui lavorazioni manca quella "
                               "terminale:\r");
    for (const TKitSenzaTerminale& k : kit) {
        t += QStringLiteral("\r- \"") + k.Codice + QLatin1Char('"');
        // A kit with code K1 and extension A reads - "K1", a tab, then ("A"). With a null
        // extension the parenthesis is left out, while an extension that is empty but not null
        // still shows as ("").
        if (!k.EstensioneNulla) t += QStringLiteral("\t(\"") + k.Estensione + QStringLiteral("\")");
    }
    return t + QStringLiteral("\r\rNon sarà pertanto possibile procedere");
}

namespace {

// A database error carries its own text, so it is tried first; what() of the others is read as
// UTF-8.
QString testo(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const plat::DbError*>(&e)) return d->text();
    return QString::fromUtf8(e.what());
}

// A statement on the window's context, main transaction.
struct Lettura {
    // Starts the main transaction only when it is not already running and leaves it open
    // afterwards: nothing here commits or rolls back.
    explicit Lettura(TTabXForm* ctx) : st(&ctx->IBDatabase1, &ctx->IBTransaction1) { ctx->IBTransaction1.startIfNeeded(); }
    plat::Statement st;
    // A null and a blank column both come back as an empty text; a caller that must tell them
    // apart asks the field itself, as the extension of a kit does.
    QString testo(int i) const { return st.field(i).isNull() ? QString() : st.field(i).asString().trimmed(); }
};

} // namespace

// The work units win when both settings are on; with neither on, the press does nothing.
void TOrdCForm::FrameOrdCEdit1_1ButtonLancioClick()
{
    if (!ScritturaConsentita()) return;
    if (ModuloDocumenti()->ValoreTabX(QStringLiteral("AbilitaUnitaLav"), false) == QLatin1String("1"))
        LancioUnitaLav();
    else if (ModuloDocumenti()->AbilitaTagSpecialiDistinte)
        LancioDistinta();
}

void TOrdCForm::LancioUnitaLav()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    // The order becomes the window's current one before the launch opens. The list is not reloaded
    // afterwards, unlike in LancioDistinta.
    IdOrdC = IdListaCorrente();
    TRichiestaApertura r;
    r.Codice = IdOrdC;
    ApriFinestraEditor(FinestreOrdC::LancioTuvo(), r);
}

// The two checks only read, so a refusal leaves the order as it was. Only after them come the
// questions, the optional commitment, the launch and the reload of the list.
void TOrdCForm::LancioDistinta()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    // Kept for the whole launch, because the commitment below reloads the list; the window opened
    // and the final reload must stay on this order.
    const QString id = IdListaCorrente();
    try {
        // The same kit article twice among the "***" heads.
        Lettura q(Contesto());
        ImpostaIstruzione(q.st,
                          QStringLiteral("SELECT SUBSTRING(DESCRIZIONE FROM 4 FOR 15) ARTICOLO, COALESCE(COUNT(*),0) TOT\n"
                                         "FROM RIGHEORDC\nWHERE CODICEDOCUMENTO = :ID AND DESCRIZIONE LIKE :MODELLO\n"
                                         "GROUP BY SUBSTRING(DESCRIZIONE FROM 4 FOR 15)"),
                          {{QStringLiteral("ID"), id.toLongLong()}, {QStringLiteral("MODELLO"), ModelloTestaKit()}});
        // The grouping is on the 15 characters of code alone: the same code with extensions A and
        // B counts 2 and is refused too.
        for (q.st.execQuery(); !q.st.eof(); q.st.next()) {
            if (q.st.field(1).asInt64() > 1) {
                // Read before the close, while the row is still there.
                const QString articolo = q.testo(0);
                q.st.close();
                Avviso(QStringLiteral("Errore, l'articolo ") + articolo + QStringLiteral(" risulta inserito più volte"));
                return;
            }
        }
        q.st.close();

        // Kits whose work cycle has steps but no terminal one.
        ImpostaIstruzione(q.st,
                          QStringLiteral("SELECT D.CODICEARTICOLO, D.ESTENSIONECODICE\nFROM DISTLAV D\n"
                                         "WHERE EXISTS (SELECT 1 FROM RIGHEORDC R WHERE R.CODICEDOCUMENTO = :ID\n"
                                         "  AND R.DESCRIZIONE STARTING WITH :TESTA AND CHAR_LENGTH(R.DESCRIZIONE) > 3\n"
                                         "  AND TRIM(SUBSTRING(R.DESCRIZIONE FROM 4 FOR 15)) = D.CODICEARTICOLO\n"
                                         "  AND TRIM(SUBSTRING(R.DESCRIZIONE FROM 20 FOR 3)) = COALESCE(D.ESTENSIONECODICE,'0'))\n"
                                         "GROUP BY D.CODICEARTICOLO, D.ESTENSIONECODICE\n"
                                         "HAVING SUM(CASE WHEN TRIM(D.CHECKFINE) = '1' THEN 1 ELSE 0 END) = 0\n"
                                         "ORDER BY D.CODICEARTICOLO, D.ESTENSIONECODICE"),
                          {{QStringLiteral("ID"), id.toLongLong()}, {QStringLiteral("TESTA"), QStringLiteral("***")}});
        // One entry for each code and extension whose steps are all non-terminal: flags 0, 0, 1
        // sum to 1 and pass, 0, 0 sum to 0 and are listed. A kit with no steps at all yields no
        // group and so is not refused. Steps with a null extension match heads that carry 0.
        std::vector<TKitSenzaTerminale> kit;
        for (q.st.execQuery(); !q.st.eof(); q.st.next())
            kit.push_back({q.testo(0), q.testo(1), q.st.field(1).isNull()});
        q.st.close();
        if (!kit.empty()) {
            Avviso(TestoLavorazioniSenzaTerminale(kit));
            return;
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }

    // Taken before the questions; an order already committed is not offered the commitment again.
    const bool impegnato = FrameOrdCEdit1_1->CheckScaricato->isChecked();
    if (!Conferma(QStringLiteral("Procedo con il lancio?"))) return;
    // Answering no here skips only the commitment: the launch still opens.
    if (!impegnato && Conferma(QStringLiteral("Confermare impegno di magazzino?"))) ImpegnaOrdLancio(true);
    TRichiestaApertura r;
    r.Codice = id;
    ApriFinestraEditor(FinestreOrdC::LancioQ9(), r);
    IdOrdC = id;
    AggiornaLista(IdOrdC);
}

void TOrdCForm::FrameOrdCEdit1_1ButtonProduzioneClick() { LanciaProduzioneDocumento(*this); }

// Works on the order selected in the list, not on a single row. The settings and the document type
// are checked first, so that the library is called only when the reasons for the stock movements
// are set.
void TOrdCForm::Produzione1Click()
{
    if (ListaVuota()) {
        Avviso(QStringLiteral("La tabella è vuota"));
        return;
    }
    const QString id = IdListaCorrente();
    TDataModuleLert* dm = ModuloDocumenti();
    try {
        if (dm->ValoreTabX(QStringLiteral("CauMagScaricoProd"), false).isEmpty() ||
            dm->ValoreTabX(QStringLiteral("CauMagCaricoProd"), false).isEmpty()) {
            Avviso(QStringLiteral("Attenzione: manca la parametrizzazioni delle causali di carico e scarico produzione"));
            return;
        }
        Lettura q(Contesto());
        // An order whose type is null is looked up with an empty text, since campoOrdine turns a
        // null into one.
        ImpostaIstruzione(q.st, QStringLiteral("SELECT CAUMAG FROM TIPIDOC WHERE TIPODOCUMENTO = :TIPO"),
                          {{QStringLiteral("TIPO"), campoOrdine(id, "TIPODOCUMENTO")}});
        q.st.execQuery();
        // A missing type and a type without a reason get different messages, so the presence of
        // the row is kept apart from its value, and both are taken before the close.
        const bool codificato = !q.st.eof();
        const QString causale = codificato ? q.testo(0) : QString();
        q.st.close();
        if (!codificato) {
            Avviso(QStringLiteral("Attenzione: il tipo documento corrente non è codificato"));
            return;
        }
        if (causale.isEmpty()) {
            Avviso(QStringLiteral("Attenzione: il tipo documento corrente non ha una causale per i movimenti ordini "
                                  "impostata"));
            return;
        }
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno"), testo(e)));
        return;
    }
    IdOrdC = id;
    const int utente = Contesto()->GetNumUser();
    const int ordine = int(id.toLongLong());
    // Set only after the function has returned; if it could not be called or raised, the list is
    // left as it was.
    bool tornata = false;
    ChiamaVelmoElab("ShowAnteprimaProduzione", QStringLiteral("le produzioni"), [&](void* p) {
        // The cast must match the library's function exactly, user first and then order, as the
        // compiler cannot check it. The returned number is not used.
        reinterpret_cast<int32_t (*)(int32_t, int32_t)>(p)(utente, ordine);
        tornata = true;
    });
    if (tornata) AggiornaLista(IdOrdC);
}

} // namespace warf
