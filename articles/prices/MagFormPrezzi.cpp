// The article window's price panel and its customer: "Cliente" picks the
// customer on the embedded customer search (page 6), "Evidenza Prezzi"
// goes back to the company's evidence bands.
#include <QPlainTextEdit>

#include "articles/prices/PannelloPrezzi.h"
#include "articles/register/MagForm.h"
#include "framework/context/TabXForm.h"
#include "framework/search/ZynRicercheForm.h"
#include "framework/ui/register/Registro.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

// Connects the panel's events. List moves and customer changes do not compute prices themselves:
// they start TimerCliente, whose timeout runs CalcolaPrezzo.
void TMagForm::CreaPannelloPrezzi()
{
    // Each start() restarts the single-shot timer, so quick scrolling costs one calculation. Row
    // changes at 0, 200 and 400 ms lead to a single run at about 900 ms.
    TimerCliente.setSingleShot(true);
    TimerCliente.setInterval(500);
    connect(&TimerCliente, &QTimer::timeout, this, [this] { CalcolaPrezzo(); });
    // The timer is the context: the list closing while the window is torn
    // down no longer reaches it.
    connect(FrameMagEdit1_1->EditID, &QLineEdit::textChanged, &TimerCliente, [this] { TimerCliente.start(); });
    connect(FrameMagEdit1_1->ButtonCliente, &QPushButton::clicked, this, [this] { FrameMagEdit1_1ButtonClienteClick(); });
    connect(FrameMagEdit1_1->ButtonEvidenzaPrezzi, &QPushButton::clicked, this, [this] { FrameMagEdit1_1ButtonEvidenzaPrezziClick(); });
    // The name is refreshed even for the same customer, but prices depend on the code alone, so an
    // unchanged code starts no new calculation.
    connect(this, &TMagForm::clienteScelto, this, [this](const QString& codice, const QString& ragSoc) {
        FrameMagEdit1_1->StaticDecCli->setText(ragSoc);
        if (FrameMagEdit1_1->StaticCodCli->text() == codice) return;
        FrameMagEdit1_1->StaticCodCli->setText(codice);
        TimerCliente.start();
    });
}

// Rebuilds the panel for the article on screen: a customer code gives that customer's price, an
// empty one gives the evidence bands. The memo is cleared first, so an empty list leaves no prices
// of the previous article behind.
void TMagForm::CalcolaPrezzo()
{
    // A direct call cancels a pending timer run, which would only compute the same prices again.
    TimerCliente.stop();
    QPlainTextEdit* memo = FrameMagEdit1_1->MemoLisFas;
    memo->clear();
    if (ListaVuota()) return;
    const QString codice = FrameMagEdit1_1->EditCodice->text();
    const QString estensione = FrameMagEdit1_1->EditEstensione->text();
    const QString cliente = FrameMagEdit1_1->StaticCodCli->text();
    try {
        QStringList righe;
        if (!cliente.isEmpty()) {
            righe = RighePrezziCliente(DM(), cliente, codice, estensione);
        } else {
            // The list's query may not carry this column. In that case the value is read from
            // ANAMAG by ID, and if no row is found it stays 0, which makes RighePrezziFasce leave
            // out the discount.
            plat::Field* f = QueryLista.findField(QStringLiteral("PREZZOLISTINOFORNITORE"));
            double listino = f ? f->asFloat() : 0;
            if (!f) {
                plat::Query q(&Contesto()->IBDatabase1, &Contesto()->IBTransaction1);
                ImpostaIstruzione(q, QStringLiteral("SELECT PREZZOLISTINOFORNITORE FROM ANAMAG WHERE ID=:ID"),
                                  {{QStringLiteral("ID"), QueryLista.fieldByName(QStringLiteral("ID")).asInt64()}});
                q.open();
                if (!q.eof()) listino = q.field(0)->asFloat();
            }
            righe = RighePrezziFasce(DM(), codice, estensione, listino);
        }
        memo->setPlainText(righe.join(QLatin1Char('\n')));
    } catch (const std::exception& e) {
        // The panel is an aid: a price that cannot be read leaves it empty.
        memo->setPlainText(QString());
        qWarning("price panel: %s", e.what());
    }
}

void TMagForm::FrameMagEdit1_1ButtonClienteClick()
{
    if (ListaVuota()) {
        plat::messageDlg(QStringLiteral("Nessun articolo selezionato"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    TabSetMag->setCurrentIndex(6);
    const QString codice = FrameMagEdit1_1->StaticCodCli->text();
    // The search is moved to the present customer only if its form exists and its query is open;
    // otherwise the page just opens where it stands.
    if (!codice.isEmpty() && RicercaClienti && RicercaClienti->QueryMain.active())
        RicercaClienti->QueryMain.locate(QStringLiteral("CODICE"), codice);
}

// Goes back to the bands by emptying the customer code, which is what CalcolaPrezzo looks at to
// choose its mode. If the first band is not set, the customer stays as it was.
void TMagForm::FrameMagEdit1_1ButtonEvidenzaPrezziClick()
{
    if (ListaVuota()) {
        plat::messageDlg(QStringLiteral("Nessun articolo selezionato"), plat::MsgType::Warning, plat::mbOK);
        return;
    }
    if (Contesto()->ValoreTabX(QStringLiteral("FasciaEvidenza1"), false).trimmed().isEmpty()) {
        plat::messageDlg(QStringLiteral("Nessuna fascia di evidenza prezzi impostata su personalizzazioni magazzino"),
                         plat::MsgType::Warning, plat::mbOK);
        return;
    }
    FrameMagEdit1_1->StaticDecCli->clear();
    // Without a customer code the panel is already in band mode, so there is nothing to recompute.
    if (FrameMagEdit1_1->StaticCodCli->text().isEmpty()) return;
    FrameMagEdit1_1->StaticCodCli->clear();
    TimerCliente.start();
}

} // namespace warf
