// The locations proposal of the order's rows, the stock by location of the
// current row, and the vehicle work rows with the machine check on closing.
// The row work is in UbicazioniRigheOrdC and LavorazioniRigheOrdC.
#include <algorithm>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "documents/core/lert/DMLert.h"
#include "documents/core/lookup/Lavorazioni.h"
#include "documents/core/rows/UbicazioniRighe.h"
#include "documents/core/rows/VeicoliRighe.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/rows/BarraRigheOrdC.h"
#include "documents/customer_orders/rows/FrameOrdCTestoEdit.h"
#include "documents/customer_orders/rows/LavorazioniRigheOrdC.h"
#include "documents/customer_orders/rows/StrumentiRigheOrdC.h"
#include "documents/customer_orders/rows/UbicazioniRigheOrdC.h"
#include "framework/context/TabXForm.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/register/Registro.h"
#include "platform/data/MemTable.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

QString testo(const std::exception& e) { return QString::fromUtf8(e.what()); }

} // namespace

void TOrdCForm::collegaUbicazioniVeicoli()
{
    TFrameOrdCTestoButton* b = FrameOrdCTestoButton1;
    TDataModuleLert* dm = ModuloDocumenti();

    // The proposal only where the warehouse keeps stock by location.
    QString ubicazioni;
    if (dm->ModuloMagazzino) ubicazioni = dm->ModuloMagazzino->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false);
    ubicazioni = ubicazioni.trimmed();
    b->ButtonProponiUbicazioni->setVisible(!ubicazioni.isEmpty() && ubicazioni != QLatin1String("0"));

    connect(b->ButtonProponiUbicazioni, &QPushButton::clicked, this,
            guardato(&TOrdCForm::FrameOrdCTestoButton1ButtonProponiUbicazioniClick));
    connect(ButtonAutoveicoli, &QPushButton::clicked, this, guardato(&TOrdCForm::ButtonVeicoliClick));
    connect(ButtonLavorazioni, &QPushButton::clicked, this, guardato(&TOrdCForm::ButtonLavorazioniClick));
}

void TOrdCForm::creaVoceUbicazioni()
{
    Mostraubicazioniarticolorigacorrente1 = new QAction(QStringLiteral("Mostra ubicazioni articolo riga corrente"), PopupTesto);
    Mostraubicazioniarticolorigacorrente1->setObjectName(QStringLiteral("Mostraubicazioniarticolorigacorrente1"));
    PopupTesto->addAction(Mostraubicazioniarticolorigacorrente1);
    connect(Mostraubicazioniarticolorigacorrente1, &QAction::triggered, this,
            guardato(&TOrdCForm::Mostraubicazioniarticolorigacorrente1Click));
}

// ---------------------------------------------------------------- locations

void TOrdCForm::FrameOrdCTestoButton1ButtonProponiUbicazioniClick()
{
    if (TestoSolaLettura()) {
        Avviso(QStringLiteral("Testo in sola lettura"));
        return;
    }
    // A new row nothing was typed in is no row to place.
    chiudiRigaInCorso();
    TFrameOrdCTestoEdit* f = FrameOrdCTestoEdit1;
    f->LabelElaborazione->setText(QStringLiteral("Assegnazione Ubicazioni in corso ..."));
    f->LabelElaborazione->repaint();
    TEsitoUbicazioni esito;
    try {
        QString magazzino;
        ModuloDocumenti()->MagazzinoLinea(QString(), QStringLiteral("ORDC"), IdOrdC, magazzino);
        TTabXForm* ctx = Contesto();
        TLettoreUbicazioniMagazzino lettore(ctx->IBDatabase1, ctx->IBTransaction1, magazzino);
        esito = ProponiUbicazioniRighe(f->Righe(), lettore.Lettura());
    } catch (const std::exception& e) {
        // Every read comes before the first change: the rows are as they were.
        f->LabelElaborazione->clear();
        Errore(TestoErrore(QStringLiteral("Errore interno durante l'assegnazione delle ubicazioni: nessuna riga "
                                          "modificata. Riprovare"),
                           testo(e)));
        return;
    }
    if (esito.Assegnate > 0) TestoModificato = true;
    if (!esito.Errore.isEmpty()) Errore(esito.Errore);
    f->LabelElaborazione->setText(QStringLiteral("Assegnazione Ubicazioni completata"));
}

void TOrdCForm::Mostraubicazioniarticolorigacorrente1Click()
{
    MostraUbicazioniArticoloRiga(this, *ModuloDocumenti(), FrameOrdCTestoEdit1->Righe(), QStringLiteral("ORDC"), IdOrdC);
}

// ---------------------------------------------------------------- vehicles

void TOrdCForm::ButtonVeicoliClick() { ScegliVeicolo(Contesto()->NumUtente, {EditVeicolo, MemoDescrVeicolo}); }

void TOrdCForm::ButtonLavorazioniClick()
{
    int veicolo = 0;
    QStringList codici;
    const auto scrivibile = [this] {
        if (!TestoSolaLettura()) return true;
        Avviso(QStringLiteral("Testo in sola lettura"));
        return false;
    };
    if (!ScegliLavorazioni(this, &cellaModulo_, {EditVeicolo, MemoDescrVeicolo}, scrivibile, veicolo, codici)) return;
    TTabXForm* ctx = Contesto();
    // Everything is read before the first row is added.
    const QString iva = CodIvaAbitualeOrdine(ctx->IBDatabase1, ctx->IBTransaction1, IdOrdC);
    const std::vector<TLavorazione> voci = LeggiLavorazioni(ctx->IBDatabase1, ctx->IBTransaction1, veicolo, codici);

    chiudiRigaInCorso();
    plat::MemTable& t = FrameOrdCTestoEdit1->Righe();
    const QString codice = EditVeicolo->text().trimmed();
    for (const TLavorazione& l : voci) {
        FrameOrdCTestoEdit1->NuovaRiga();
        if (!t.isEditing()) break;   // rows withheld: nothing can be added
        if (ScriviRigaLavorazione(t, l, iva).ConPrezzo)
            if (plat::Field* f = t.findField(QStringLiteral("NOTE")))
                f->setValue(NotaLavorazione(l.Macchina, l.Macchina2, l.MacchinaAlt, codice, l.Codice));
        // Posted as a move off the row would: the rows hook gives the row its
        // amount (into the running total) and, when the customer has no
        // habitual VAT code, the document's.
        TestoModificato = true;
        if (Strumenti) Strumenti->PrimaDiScorrere();
        if (t.isEditing()) t.post();
    }
}

void TOrdCForm::VerificaMacc()
{
    if (IdOrdC.isEmpty()) return;
    TTabXForm* ctx = Contesto();
    int n = 0;
    try {
        n = RigheLavorazioneSenzaMacchina(ctx->IBDatabase1, ctx->IBTransaction1, IdOrdC);
    } catch (const std::exception& e) {
        Errore(TestoErrore(QStringLiteral("Errore interno durante la verifica dei codici macchina"), testo(e)));
        return;
    }
    if (n > 0)
        Avviso(QStringLiteral("Attenzione: sono state rilevate delle lavorazioni senza codice macchina specificato "
                              "(MACC:n nelle note riga)"));
}

} // namespace warf
