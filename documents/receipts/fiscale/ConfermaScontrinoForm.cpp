/*
 * Asks for confirmation before a receipt is issued and hands the answer back through the modal
 * result and CodicePagamentoScelto. The constructor lays out the widgets with the payment part
 * hidden, works out the channel, then leggi reads the receipt and fills them in. When the
 * receipt's payment has a value in the channel's column, "Conferma" closes with mrOk and no code.
 * Otherwise that button gives way to payment buttons, and pressing one stores its code and closes
 * with mrOk. Nothing is written to the archive here: the caller saves the chosen code.
 */
#include "documents/receipts/fiscale/ConfermaScontrinoForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// The payment attribute that makes a payment usable on the channel.
QString colonnaSigla(int canale)
{
    // The name is spliced into the SQL text by leggi, since a column cannot be a bound parameter,
    // so this must return fixed names and no text from outside.
    return canale == 1 ? QStringLiteral("MODALITAPAGAMENTO") : QStringLiteral("SIGLAINCASSOCORRISPETTIVI");
}

QString messaggio(int stampe, bool lotteria)
{
    const QString codice = lotteria ? QStringLiteral("(Codice lotteria rilevato)") : QStringLiteral("(Codice lotteria NON rilevato)");
    if (stampe != 0)
        return QStringLiteral("ATTENZIONE PER IL PROGRAMMA LO SCONTRINO RISULTA GIA\u00B4 STAMPATO. RIPETERE LO STESSO LA "
                              "STAMPA?\r") +
               codice + QStringLiteral("\rSI RISCHIA DI PAGARE DOPPIE TASSE.");
    return QStringLiteral("Effettuare la stampa dello scontrino?\r") + codice;
}

} // namespace

int CanaleScontrini(TDataModuleLert* dm)
{
    bool numero = false;
    // toInt() clears `numero` when the text is no whole number, and a null module leaves it false,
    // so both give 0: " 1 " gives 1, "1a" gives 0. Another number, such as 2, comes back as it is,
    // and code that tests for 1 handles it like 0.
    const int v = dm ? dm->ValoreTabX(QStringLiteral("TipoScontrini"), false).trimmed().toInt(&numero) : 0;
    return numero ? v : 0;
}

TConfermaScontrinoForm::TConfermaScontrinoForm(QWidget* owner, TDataModuleLert** cellaModulo, const QString& idCorrisp)
    : plat::Dialog(owner), IDCorrisp(idCorrisp)
{
    setObjectName(QStringLiteral("ConfermaScontrinoForm"));
    setCentredOnScreen(true);
    // The widgets must exist before leggi fills them. Canale must be set before leggi too, since
    // it picks the column and the filter of both queries.
    costruisci();
    TDataModuleLert* dm = cellaModulo ? *cellaModulo : nullptr;
    Canale = CanaleScontrini(dm);
    CodicePagamentoScelto.clear();
    ImpostaIconaDocumenti(*this);
    TTabXForm* ctx = dm ? dm->Contesto() : nullptr;
    setCaption(QStringLiteral("Conferma scontrino - Utente: ") + (ctx ? ctx->NomeUtente : QString()) +
               QStringLiteral(" - Ditta: ") + (ctx ? ctx->Ditta : QString()));
    if (ctx) leggi(dm);
    // Comes last because leggi sets the message and shows or hides buttons, which changes the size
    // hint.
    setFixedSize(sizeHint());
}

void TConfermaScontrinoForm::costruisci()
{
    auto* fuori = new QVBoxLayout(this);
    fuori->setContentsMargins(0, 0, 0, 0);
    PanelClient = new QWidget(this);
    PanelClient->setObjectName(QStringLiteral("PanelClient"));
    fuori->addWidget(PanelClient);
    auto* l = new QVBoxLayout(PanelClient);
    LabelMessaggio = new QLabel(PanelClient);
    LabelMessaggio->setObjectName(QStringLiteral("LabelMessaggio"));
    LabelMessaggio->setAlignment(Qt::AlignCenter);
    LabelMessaggio->setWordWrap(true);
    LabelMessaggio->setMinimumWidth(420);
    QFont grassetto = LabelMessaggio->font();
    grassetto.setBold(true);
    LabelMessaggio->setFont(grassetto);
    l->addWidget(LabelMessaggio);
    LabelPagamento = new QLabel(QStringLiteral("Si prega di specificare un pagamento con sigla per registratore di cassa:"),
                                PanelClient);
    LabelPagamento->setObjectName(QStringLiteral("LabelPagamento"));
    LabelPagamento->setWordWrap(true);
    LabelPagamento->hide();
    l->addWidget(LabelPagamento);
    for (int i = 0; i < NumeroPagamenti; ++i) {
        QPushButton* b = PulsanteDialogo(PanelClient, QString(), nullptr, false);
        b->setObjectName(QStringLiteral("ButtonPagamento%1").arg(i + 1));
        b->setMinimumHeight(40);
        b->hide();
        // `i` is captured by value, so ButtonPagamento1, named from 1, calls with index 0.
        connect(b, &QPushButton::clicked, this, [this, i] { ButtonPagamentoClick(i); });
        ButtonPagamento[i] = b;
        l->addWidget(b);
    }
    auto* riga = new QHBoxLayout;
    // leggi finds this row by its name and looks for the stretch as its first item, so the name
    // and the order of the additions below must stay in step with it.
    riga->setObjectName(QStringLiteral("RigaPulsanti"));
    ButtonOk = PulsanteDialogo(PanelClient, QStringLiteral("Conferma"), "ButtonOk", true);
    ButtonCancel = PulsanteDialogo(PanelClient, QStringLiteral("Annulla"), "ButtonCancel", false);
    riga->addStretch();
    riga->addWidget(ButtonOk);
    riga->addWidget(ButtonCancel);
    l->addLayout(riga);
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

void TConfermaScontrinoForm::leggi(TDataModuleLert* dm)
{
    plat::Database& db = dm->Contesto()->IBDatabase1;
    const QString sigla = colonnaSigla(Canale);
    int stampe = 0;
    bool lotteria = false;
    QString siglaCorrisp;
    // The outer join keeps the receipt's row when it has no payment, so the print count and the
    // lottery code are read in that case too.
    LeggiRiga(db,
              QStringLiteral("SELECT C.CODICELOTTERIASCONTRINI, C.NR_STAMPE_SCONTRINO, P.%1 AS SIGLA FROM CORRISP C "
                             "LEFT JOIN PAGAMENT P ON P.CODICE = C.CODICEPAGAMENTO WHERE C.ID = :ID")
                  .arg(sigla),
              {{QStringLiteral("ID"), IDCorrisp.toLongLong()}}, [&](const plat::Statement& s) {
                  lotteria = !TestoCampo(s, "CODICELOTTERIASCONTRINI").isEmpty();
                  const plat::Value n = s.fieldByName(QStringLiteral("NR_STAMPE_SCONTRINO"));
                  stampe = n.isNull() ? 0 : int(n.asInt64());
                  siglaCorrisp = TestoCampo(s, "SIGLA");
              });
    Messaggio = messaggio(stampe, lotteria);
    LabelMessaggio->setText(QString(Messaggio).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    if (!siglaCorrisp.isEmpty()) return;

    // No usable payment on the receipt: one must be chosen.
    LabelPagamento->show();
    ButtonOk->hide();
    // "Annulla" stands where the payment buttons stand, as wide.
    if (auto* riga = PanelClient->findChild<QHBoxLayout*>(QStringLiteral("RigaPulsanti")))
        if (QLayoutItem* spazio = riga->itemAt(0); spazio && spazio->spacerItem()) {
            // removeItem() gives the item back to its caller, which then has to delete it.
            riga->removeItem(spazio);
            delete spazio;
        }
    ButtonCancel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ButtonCancel->setMinimumHeight(ButtonPagamento[0]->minimumHeight());
    // A stray Enter (a scanner ends its reads with one) chooses no payment.
    ButtonCancel->setFocus();
    // Declared before the statement, so that it is destroyed after it.
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    const QString filtro = Canale == 1 ? QStringLiteral("MODALITAPAGAMENTO IN (:M1, :M2)")
                                       : QStringLiteral("SIGLAINCASSOCORRISPETTIVI IS NOT NULL");
    // The first arg() fills %1; the second fills %2 and %3 together.
    s.setSql(QStringLiteral("SELECT FIRST %1 CODICE, DESCRIZIONE, %2 AS SIGLA FROM PAGAMENT WHERE %3 ORDER BY DESCRIZIONE")
                 .arg(NumeroPagamenti)
                 .arg(sigla, filtro));
    if (Canale == 1) {
        s.setParam(QStringLiteral("M1"), QStringLiteral("MP01"));
        s.setParam(QStringLiteral("M2"), QStringLiteral("MP08"));
    }
    s.execQuery();
    // With fewer payments than buttons, say three, the other three stay hidden as costruisci left
    // them.
    for (int i = 0; i < NumeroPagamenti && !s.eof(); ++i, s.next()) {
        QPushButton* b = ButtonPagamento[i];
        // Both texts go in one arg() call, which substitutes in a single pass: a description that
        // contains "%2" is shown as it is.
        b->setText(QStringLiteral("%1 (%2)").arg(TestoCampo(s, "DESCRIZIONE"), TestoCampo(s, "SIGLA")));
        b->setProperty("tag", s.fieldByName(QStringLiteral("CODICE")).asInt64());
        b->show();
    }
}

void TConfermaScontrinoForm::ButtonPagamentoClick(int i)
{
    // The tag holds the payment's code, put there by leggi when it showed the button. The code is
    // stored before the modal result is set, and being non-empty it tells ConfermaScontrino to
    // save it.
    CodicePagamentoScelto = QString::number(ButtonPagamento[i]->property("tag").toLongLong());
    setModalResult(plat::mrOk);
}

} // namespace warf
