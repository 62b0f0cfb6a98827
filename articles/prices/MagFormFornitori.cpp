// The article window's "Sto ProFo" and "Fornitori" pages and the look-ups through which the
// document editors pick a supplier's last purchase price or a price from the
// article's history.
#include <QVBoxLayout>

#include "articles/prices/FrameMagFornAlt.h"
#include "articles/prices/FrameMagStoProFo.h"
#include "articles/register/MagForm.h"
#include "articles/register/RicercheMag.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/storico/FrameMagStorico.h"

namespace warf {

namespace {
void avvisa(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
} // namespace

void TMagForm::CreaPaginaFornitori()
{
    CreaPannelloPrezzi();
    connect(FrameMagEdit1_1->ButtonListino, &QPushButton::clicked, this, [this] { FrameMagEdit1_1ButtonListinoClick(); });
    connect(FrameMagEdit1_1->ButtonFornitori, &QPushButton::clicked, this, [this] { FrameMagEdit1_1ButtonFornitoriClick(); });
    FrameMagFornAlt1.setBuild(
        [this] { return nellaPagina(5, new TFrameMagFornAlt(Pagina[5]), "FrameMagFornAlt1"); },
        [this](TFrameMagFornAlt& f) {
            connect(f.ButtonStorico, &QPushButton::clicked, this, [this] { FrameMagFornAlt1ButtonStoricoClick(); });
            connect(f.ButtonRitorna, &QPushButton::clicked, this, [this] { FrameMagFornAlt1ButtonRitornaClick(); });
            connect(f.ButtonAggAnagrafica, &QPushButton::clicked, this, [this] { FrameMagFornAlt1ButtonAggAnagraficaClick(); });
            connect(f.ButtonChiudi, &QPushButton::clicked, this, [this] { FrameMagFornAlt1ButtonChiudiClick(); });
            f.DM = DM();
            f.MemTabFornAlt = &MemTabFornAlt;
            f.Articoli = &QueryLista;
            f.Inizializza();
            f.AbilitaControlli(false);
            if (SoloConsultazione) f.EditazioneDisabilitata = true;
        });
    FrameMagFornAlt1.buildWhenShown(Pagina[5]);
}

void TMagForm::CreaPaginaStoProFo()
{
    connect(FrameMagEdit1_1->ButtonStoricoProFo, &QPushButton::clicked, this, [this] { FrameMagEdit1_1ButtonStoProFoClick(); });
    FrameMagStoProFo1.setBuild(
        [this] { return nellaPagina(4, new TFrameMagStoProFo(Pagina[4]), "FrameMagStoProFo1"); },
        [this](TFrameMagStoProFo& f) {
            connect(f.ButtonChiudi, &QPushButton::clicked, this, [this] { FrameMagStoProFo1ButtonChiudiClick(); });
            f.DM = DM();
            f.Articoli = &QueryLista;
            f.Inizializza();
            f.AbilitaControlli(false);
        });
    FrameMagStoProFo1.buildWhenShown(Pagina[4]);
}

void TMagForm::FrameMagEdit1_1ButtonStoProFoClick()
{
    if (ListaVuota()) {
        avvisa(QStringLiteral("Nessun articolo selezionato"));
        return;
    }
    FrameMagStoProFo1->Clear();
    TabSetMag->setCurrentIndex(4);
}

void TMagForm::FrameMagStoProFo1ButtonChiudiClick() { TabSetMag->setCurrentIndex(0); }

void TMagForm::PaginaFornitoriMostrata()
{
    // Rebuilt at every entry, also while the price-list window stands in
    // for the frame.
    FrameMagFornAlt1->CaricaFornAlt();
    FrameMagFornAlt1->AbilitaControlli(true);
}

void TMagForm::FrameMagEdit1_1ButtonFornitoriClick()
{
    if (ListaVuota()) {
        avvisa(QStringLiteral("Nessun articolo selezionato"));
        return;
    }
    TabSetMag->setCurrentIndex(5);
}

void TMagForm::FrameMagFornAlt1ButtonStoricoClick()
{
    TRigaAcquistoListino r;
    if (!FrameMagFornAlt1->RigaCorrente(r)) {
        avvisa(QStringLiteral("Nessun record selezionato"));
        return;
    }
    TabSetMag->setCurrentIndex(3);
    FrameMagStorico1->RadioFor->setChecked(true);
    FrameMagStorico1->EditPersona->setText(r.CODICEFORN.toString());
    FrameMagStorico1->EseguiInterrogazione();
}

void TMagForm::FrameMagFornAlt1ButtonRitornaClick()
{
    TRigaAcquistoListino r;
    if (!FrameMagFornAlt1->RigaCorrente(r)) {
        avvisa(QStringLiteral("Nessun record selezionato"));
        return;
    }
    if (r.CODICEFORN.toString() != FornitoreDocumento) {
        avvisa(QStringLiteral("Attenzione: il fornitore selezionato è diverso da quello del documento corrente"));
        return;
    }
    setModalResult(plat::mrOk);
}

void TMagForm::FrameMagFornAlt1ButtonAggAnagraficaClick()
{
    if (SoloConsultazione) return;
    TRigaAcquistoListino r;
    const bool riga = FrameMagFornAlt1->RigaCorrente(r);
    const qint64 id = ListaVuota() ? 0 : QueryLista.fieldByName(QStringLiteral("ID")).asInt64();
    AggiornaAnagraficaDaListino(DM(), id, riga ? &r : nullptr, [this, id] {
        RiapriListaSu(id);
        // A changed main supplier moves the highlight.
        const QVariant fornitore = FrameMagFornAlt1->MemTabFornAlt->fieldByName(QStringLiteral("CODICEFORN")).value();
        FrameMagFornAlt1->CaricaFornAlt();
        FrameMagFornAlt1->MemTabFornAlt->locate(QStringLiteral("CODICEFORN"), fornitore);
    });
}

void TMagForm::FrameMagFornAlt1ButtonChiudiClick()
{
    if (ModoRitorno) {
        setModalResult(plat::mrCancel);
        return;
    }
    TabSetMag->setCurrentIndex(0);
}

void TMagForm::RiapriListaSu(qint64 id) { RiapriLista(QVariant(id)); }

bool TMagForm::SelezionaArticoloConsultato(const QString& codice, const QString& estensione)
{
    const QString id = CercaIDArticolo(codice, estensione);
    if (id.isEmpty()) return false;
    IDCorrente = id;
    FrameMagRicerche1->AnnullaCriteriDiRicerca();
    FrameMagRicerche1->EditID->setText(id);
    AttivaSelezioneClick();
    ModoRitorno = true;
    return true;
}

void TMagForm::StoricoConRitornoPrezzo(QRadioButton* tipo, const QString& persona)
{
    ModoRitorno = true;
    FrameMagEdit1_1->ButtonStorico->click();
    FrameMagStorico1->ButtonRitornaPrezzo->show();
    TabSetMag->hide();
    tipo->setChecked(true);
    FrameMagStorico1->EditPersona->setText(persona);
    FrameMagStorico1->EseguiInterrogazione();
}

bool TMagForm::ConsultazioneFornAlt(const QString& codice, const QString& estensione, const QString& fornitore)
{
    FornitoreDocumento = fornitore;
    if (!SelezionaArticoloConsultato(codice, estensione)) return false;
    FrameMagEdit1_1->ButtonFornitori->click();
    FrameMagFornAlt1->ButtonRitorna->setVisible(!fornitore.isEmpty());
    return true;
}

bool TMagForm::ConsultazioneStoricoArtC(const QString& codice, const QString& estensione, const QString& cliente)
{
    if (!SelezionaArticoloConsultato(codice, estensione)) return false;
    StoricoConRitornoPrezzo(FrameMagStorico1->RadioCli, cliente);
    return true;
}

bool TMagForm::ConsultazioneStoricoArtF(const QString& codice, const QString& estensione, const QString& fornitore)
{
    // The full list, positioned on the article.
    const QString id = CercaIDArticolo(codice, estensione);
    if (id.isEmpty()) return false;
    IDCorrente = id;
    if (!PosizionaSuChiave(id.toLongLong())) return false;
    StoricoConRitornoPrezzo(FrameMagStorico1->RadioFor, fornitore);
    return true;
}

} // namespace warf
