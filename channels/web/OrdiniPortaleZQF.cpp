/*
 * Receives the orders of a partner's web service. Opening the window reads the settings and asks
 * for the list; AnteprimaOrdini keeps the orders in `ordini_` and the ids to receive in `Lista`,
 * and RiceviVoce looks an id up in that memory, resolves its articles and hands the order on
 * without asking for the list again. The last function makes this window and the FTP one the
 * portal's way of receiving.
 */
#include <QPushButton>

#include "channels/portal/OrdiniPortale.h"
#include "channels/web/AnteprimaServizioWeb.h"
#include "channels/web/RicezioneOrdini.h"
#include "framework/context/ImpostazioniProtette.h"
#include "framework/context/TabXForm.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

} // namespace

// Missing settings only warn and none ends the constructor early; AnteprimaOrdini itself returns
// when the address is empty. The preview comes last because it uses the customer and the service
// settings read above.
TOrdiniPortaleZQFForm::TOrdiniPortaleZQFForm(TOrdiniPortaleForm* owner, TTabXForm** contesto, bool escludiIncagli)
    : TRicezioneOrdiniForm(owner, contesto, false, escludiIncagli)
{
    setObjectName(QStringLiteral("OrdiniPortaleZQFForm"));
    setWindowTitle(QStringLiteral("Ricezione ordini ZQF"));
    cliente_ = Impostazione("ZQFCODCLIENTE");
    servizio_.indirizzo = Impostazione("ZQFWEBSERVICEURL");
    servizio_.utente = Impostazione("ZQFWEBSERVICEUTENTE");
    servizio_.password = ValoreTabXProtetto(&Ctx(), QStringLiteral("ZQFWEBSERVICEPWD"), true);
    servizio_.ordiniVecchi = Impostazione("ZQFSCARICAORDVECCHI") == QLatin1String("1");
    servizio_.recuperaOrdini = Impostazione("ZQFRECUPERAORDINI") == QLatin1String("1");
    servizio_.inChiaroConsentito = Impostazione(ImpostazioneInChiaro) == QLatin1String("1");
    soloPosizioni_ = Impostazione("ZQFTIPORICCODICI") == QLatin1String("1");
    if (codAgente_.isEmpty()) avviso(QStringLiteral("Impostare Codice Agente nelle impostazioni internet"));
    if (cliente_.isEmpty()) {
        avviso(QStringLiteral("Impostare Codice cliente nelle impostazioni internet"));
    } else if (!ClienteInAnagrafica(cliente_)) {
        const QString t = TestoClienteInesistente(cliente_);
        avviso(t.left(1).toUpper() + t.mid(1));
    }
    if (servizio_.indirizzo.isEmpty()) avviso(QStringLiteral("Impostare URL webservice nelle impostazioni internet"));
    if (const QString linea = LineaRicezioneErrata(); !linea.isEmpty()) avviso(linea);
    Magazzino = MagazzinoLinea(linea_);
    VerificaMagazzino();
    AnteprimaOrdini();
}

RichiestaGet TOrdiniPortaleZQFForm::Richiesta() const
{
    // Only the first ten characters are read, so a time after the date does not spoil it. An empty
    // or unreadable setting gives an invalid date, which RichiestaOrdiniServizioWeb replaces with
    // its zero date.
    const QDate ultima = QDate::fromString(Impostazione("ZQFDATAULTIMOSINCRO").left(10), QStringLiteral("dd/MM/yyyy"));
    return RichiestaOrdiniServizioWeb(servizio_, ultima, QDate::currentDate());
}

int TOrdiniPortaleZQFForm::AnteprimaOrdini()
{
    Lista.clear();
    ordini_.clear();
    elencoFallito_ = false;
    // Without an address there is nothing to ask (its setting was named on opening).
    if (servizio_.indirizzo.isEmpty()) return 0;
    TTabXForm& ctx = Ctx();
    const AnteprimaOrdiniWeb a = AnteprimaOrdiniServizioWeb(ctx.IBDatabase1, ctx.IBTransaction1, Richiesta(), cliente_,
                                                            linea_, lineaB_, [this](const QString& t) { AppendLog(t); });
    // On an error both lists stay as cleared above, and `elencoFallito_` tells this 0 from an
    // answer with nothing to receive.
    if (!a.errore.isEmpty()) {
        elencoFallito_ = true;
        MemoELog(a.errore);
        avviso(a.errore);
        return 0;
    }
    ordini_ = a.ordini;
    // In the answer's order: the reception goes from the last to the first.
    for (qsizetype i = a.daRicevere.size() - 1; i >= 0; --i) Lista << a.daRicevere.at(i);
    MemoELog(QStringLiteral("Trovati ") + QString::number(Lista.size()) + QStringLiteral(" ordini da scaricare"));
    return int(Lista.size());
}

qint64 TOrdiniPortaleZQFForm::RiceviVoce(const QString& id)
{
    // Points into `ordini_`, so it holds only until a preview refills that list. An id not found
    // gives 0 without a line in the log.
    const OrdineWeb* w = nullptr;
    for (const OrdineWeb& o : ordini_)
        if (o.id == id) w = &o;
    if (!w) return 0;
    // A missing name is only logged and the order goes on with an empty recipient, while missing
    // rows stop it.
    if (w->nomeMancante)
        AppendLog(QStringLiteral("Errore: Impossibile estrarre nome cognome da indirizzo spedizione - ordine ") + id);
    if (w->righe.isEmpty()) {
        MemoELog(QStringLiteral("Errore: Ordine id ") + id + QStringLiteral(" (") + w->codiceWeb +
                 QStringLiteral(") senza righe di articoli: non scaricato"));
        return 0;
    }
    if (InAttesaDiConferma(w->id, w->codiceWeb)) return 0;
    OrdineRicevuto o;
    o.id = w->id;
    o.etichetta = w->codiceWeb;
    o.magazzino = Magazzino;
    for (const RigaOrdineWeb& r : w->righe)
        o.righe << RigaRicevuta{r.codiceArticolo, ArticoloOrdineWeb(r.codiceArticolo, soloPosizioni_), r.quantita};
    // Every order goes to the one customer of the settings; the shipping name travels only as the
    // recipient.
    o.codiceCliente = cliente_;
    o.conRagSocDest = true;
    o.ragSocDest = w->nomeSpedizione;
    return RiceviOrdine(o);
}

void RegistraRicezioniPortale()
{
    // The function captures nothing, so it can be kept after this call returns. Each window is
    // local to its branch, so it is destroyed before the portal refreshes.
    TOrdiniPortaleForm::RicezionePredefinita() = [](TOrdiniPortaleForm& portale, bool ftp, bool escludiIncagli) {
        if (ftp) {
            TOrdiniPortaleFTPForm f(&portale, portale.ContestoPortale(), escludiIncagli);
            f.showModal();
        } else {
            TOrdiniPortaleZQFForm f(&portale, portale.ContestoPortale(), escludiIncagli);
            f.showModal();
        }
        portale.ButtonAggiornaClick();
    };
}

} // namespace warf
