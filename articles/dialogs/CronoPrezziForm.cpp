/*
 * Shows the dated prices of one article from LISTSCDTNET for the list whose id is kept in a
 * setting. The base constructor does all the work in one pass: it builds the widgets, reads the
 * id, opens the query and binds it to the grid through the model. Query and model are members
 * because the grid goes on reading from them while the window is open. The two derived classes
 * supply just the caption, the setting key and an object name.
 */
#include "articles/dialogs/CronoPrezziForm.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/Registro.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

TCronoPrezziForm::TCronoPrezziForm(TDataModuleBase** slotModulo, const QString& codice, const QString& estensione,
                                   const QString& titolo, const QString& chiaveLista, QWidget* owner)
    : plat::Dialog(owner)
{
    // The slot is dereferenced without a test, so it has to point at an existing module when the
    // window is created.
    TTabXForm* ctx = (*slotModulo)->Contesto();
    setCaption(titolo);
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMOMAG.ICO");
    // The icon is optional: with no such file the window keeps its default one.
    if (QFile::exists(icona)) setIconFile(icona);
    // Closed only through "Ok".
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    EditCodice = new QLineEdit(codice, this);
    EditCodice->setObjectName(QStringLiteral("EditCodice"));
    EditCodice->setReadOnly(true);
    EditEstensione = new QLineEdit(estensione, this);
    EditEstensione->setObjectName(QStringLiteral("EditEstensione"));
    EditEstensione->setReadOnly(true);
    EditEstensione->setMaximumWidth(60);
    GridListscDtNet = new QTableView(this);
    GridListscDtNet->setObjectName(QStringLiteral("GridListscDtNet"));
    GridListscDtNet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridListscDtNet->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridListscDtNet->verticalHeader()->hide();
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setDefault(true);
    auto* alto = new QHBoxLayout;
    alto->addWidget(new QLabel(QStringLiteral("Articolo"), this));
    alto->addWidget(EditCodice, 1);
    alto->addWidget(EditEstensione);
    auto* basso = new QHBoxLayout;
    basso->addStretch();
    basso->addWidget(ButtonOk);
    auto* l = new QVBoxLayout(this);
    l->addLayout(alto);
    l->addWidget(GridListscDtNet, 1);
    l->addLayout(basso);
    // The width is fixed and the height has just a minimum, so any extra height goes to the grid,
    // which carries the vertical stretch.
    setFixedWidth(437);
    setMinimumHeight(406);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { accept(); });

    // A setting that is not a list id names no list: the grid stays empty.
    bool ok = false;
    // Blanks around the number are dropped, so " 12 " gives 12; an empty or non-numeric setting
    // leaves ok false. The id is then bound as null, and since IDLISTSC = NULL is never true in
    // SQL, the query runs and returns no rows.
    const qint64 lista = ctx->ValoreTabX(chiaveLista, false).trimmed().toLongLong(&ok);
    try {
        ctx->IBTransaction1.startIfNeeded();
        QueryListscDtNet.setDatabase(&ctx->IBDatabase1);
        QueryListscDtNet.setTransaction(&ctx->IBTransaction1);
        // An empty extension is searched as "0", while EditEstensione goes on showing it blank:
        // code "A1" without extension looks for CODICEARTICOLO "A1" and ESTCODICE "0". Ordering by
        // the start date puts the oldest period first.
        ImpostaIstruzione(QueryListscDtNet,
                          QStringLiteral("SELECT DATAINIZIOVALIDITA, DATAFINEVALIDITA, PREZZO FROM LISTSCDTNET "
                                         "WHERE IDLISTSC = :IDLISTSC AND CODICEARTICOLO = :CODICE AND ESTCODICE = :EST "
                                         "ORDER BY DATAINIZIOVALIDITA"),
                          {{QStringLiteral("IDLISTSC"), ok ? QVariant(lista) : QVariant()},
                           {QStringLiteral("CODICE"), codice},
                           {QStringLiteral("EST"), estensione.isEmpty() ? QStringLiteral("0") : estensione}});
        QueryListscDtNet.open();
        // The captions go on the fields of the opened query before the model takes the dataset and
        // refreshes its columns.
        QueryListscDtNet.fieldByName(QStringLiteral("DATAINIZIOVALIDITA")).displayLabel = QStringLiteral("Inizio validità");
        QueryListscDtNet.fieldByName(QStringLiteral("DATAFINEVALIDITA")).displayLabel = QStringLiteral("Fine validità");
        QueryListscDtNet.fieldByName(QStringLiteral("PREZZO")).displayLabel = QStringLiteral("Prezzo");
        modello_.setDataset(&QueryListscDtNet);
        modello_.refreshColumns();
        // The grid gets its model as the last step, so an exception in any step before it leaves
        // the grid empty; the message is shown and the window can still be opened and closed with
        // "Ok".
        GridListscDtNet->setModel(&modello_);
    } catch (const std::exception& e) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante la lettura dello storico prezzi"),
                                     QString::fromUtf8(e.what())),
                         plat::MsgType::Error, plat::mbOK);
    }
}

// The base constructor has already run the query when this body starts, so the setting key must
// travel as a constructor argument; setting it here would be too late.
TCronoPVenForm::TCronoPVenForm(TDataModuleBase** slotModulo, const QString& codice, const QString& estensione,
                               QWidget* owner)
    : TCronoPrezziForm(slotModulo, codice, estensione, QStringLiteral("Cronologia prezzi vendita"),
                       QStringLiteral("IDListStoPrVen"), owner)
{
    setObjectName(QStringLiteral("CronoPVenForm"));
}

// Reads the same table as the sale price window; the other setting key, and so another IDLISTSC,
// is what selects the public prices.
TCronoPPubblForm::TCronoPPubblForm(TDataModuleBase** slotModulo, const QString& codice, const QString& estensione,
                                   QWidget* owner)
    : TCronoPrezziForm(slotModulo, codice, estensione, QStringLiteral("Cronologia prezzi pubblico"),
                       QStringLiteral("IDListStoPrPubl"), owner)
{
    setObjectName(QStringLiteral("CronoPPubblForm"));
}

} // namespace warf
