#include "picking/seriali/CreaSeriali23SelRigaForm.h"

#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/db/Statement.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

TCreaSeriali23SelRigaForm::TCreaSeriali23SelRigaForm(QWidget* owner, TDataModuleLert& dm, qint64 idOrdine)
    : plat::Dialog(owner)
{
    setObjectName(QStringLiteral("CreaSeriali23SelRigaForm"));
    setCaption(QStringLiteral("Selezione riga"));
    const QString icona = plat::programFolder() + QStringLiteral("Grafica/VELMODOC.ICO");
    if (QFile::exists(icona)) setIconFile(icona);
    Griglia = new QTableWidget(0, 4, this);
    Griglia->setObjectName(QStringLiteral("Griglia"));
    Griglia->setHorizontalHeaderLabels({QStringLiteral("N. riga"), QStringLiteral("Codice articolo"),
                                        QStringLiteral("Est."), QStringLiteral("Descrizione")});
    Griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    Griglia->setSelectionMode(QAbstractItemView::SingleSelection);
    Griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Griglia->verticalHeader()->hide();
    Griglia->horizontalHeader()->setStretchLastSection(true);
    QPushButton *ok = nullptr, *annulla = nullptr;
    auto* l = new QVBoxLayout(this);
    l->addWidget(Griglia);
    l->addLayout(plat::RigaConfermaAnnulla(this, ok, annulla));
    ok->setObjectName(QStringLiteral("ButtonOk"));
    annulla->setObjectName(QStringLiteral("ButtonCancel"));
    setButtonModalResult(ok, plat::mrOk);
    connect(Griglia, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    resize(640, 420);
    if (const QScreen* schermo = QGuiApplication::primaryScreen())
        move(schermo->availableGeometry().center() - rect().center());

    plat::runGuarded(
        [&] {
            TTabXForm* ctx = dm.Contesto();
            ctx->IBTransaction1.startIfNeeded();
            plat::Statement s(&ctx->IBDatabase1, &ctx->IBTransaction1);
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT NRIGA, CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE FROM RIGHEORDF "
                                             "WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"),
                              {{QStringLiteral("ID"), idOrdine}});
            s.execQuery();
            for (; !s.eof(); s.next()) {
                const int r = Griglia->rowCount();
                Griglia->insertRow(r);
                for (int c = 0; c < 4; ++c)
                    Griglia->setItem(r, c, new QTableWidgetItem(s.field(c).isNull() ? QString() : s.field(c).asString()));
            }
            s.close();
        },
        this);
    if (Griglia->rowCount() > 0) Griglia->selectRow(0);
}

void TCreaSeriali23SelRigaForm::ProponiNRigaSel(const QString& nRiga)
{
    const QString n = nRiga.trimmed();
    if (n.isEmpty()) return;
    for (int r = 0; r < Griglia->rowCount(); ++r)
        if (Griglia->item(r, 0)->text().trimmed() == n) {
            Griglia->selectRow(r);
            Griglia->scrollToItem(Griglia->item(r, 0));
            return;
        }
}

QString TCreaSeriali23SelRigaForm::NRigaSelezionata() const
{
    const int r = Griglia->currentRow();
    if (r < 0 || r >= Griglia->rowCount()) return QString();
    return Griglia->item(r, 0)->text().trimmed();
}

} // namespace warf
