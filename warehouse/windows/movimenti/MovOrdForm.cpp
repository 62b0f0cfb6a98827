/*
 * Sets up the order movements window as a second user of the shared movements window, through a
 * schema for MOVORD, two frames that add only their own object names, and the order variant of the
 * insertion dialog. Loading, checking and storing stay in the shared code. The one step of its own
 * follows a deletion: once the article's progressive figures are recalculated, its stock by
 * location may be recalculated too.
 */
#include "warehouse/windows/movimenti/MovOrdForm.h"

#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/windows/movimenti/InsMovForm.h"

namespace warf {

// Fields that are read-only or not loaded get read-only editors and are skipped by the UPDATE, so
// the list can name columns this window never writes. The first entry becomes the quantity editor,
// and PREZZO and AGENTE are looked up by name, so these must stay.
TSchemaMovimenti SchemaMovOrd()
{
    using C = TCampoMovimento;
    TSchemaMovimenti s;
    s.Tabella = QStringLiteral("MOVORD");
    s.Generatore = QStringLiteral("IDMOVORDCOUNTER");
    s.TabellaCausali = QStringLiteral("CAUORD");
    s.Titolo = QStringLiteral("Movimenti ordini");
    s.ParametroCausale = QStringLiteral("UltimaCausalePerMovOrd");
    s.LunghezzaNomeOperazione = 20;
    s.CopiaConNuovoMovimento = false;
    // The numbers in the order of their checks; the currency code last.
    s.Campi = {
        {QStringLiteral("QUANTITAORDINATA"), QStringLiteral("Q.tà Ordinata"), C::Decimale, 20},
        {QStringLiteral("QUANTITAEVASA"), QStringLiteral("Q.tà Evasa"), C::Decimale, 0, true},
        {QStringLiteral("QUANTITAANNULLATA"), QStringLiteral("Q.tà Annullata"), C::Decimale, 0, true},
        {QStringLiteral("DATACONSEGNA"), QStringLiteral("Data Consegna"), C::Data, 0, false, false},
        {QStringLiteral("PREZZO"), QStringLiteral("Prezzo"), C::Decimale, 20},
        {QStringLiteral("CAMBIOADOTTATO"), QStringLiteral("Cambio"), C::Decimale, 20},
        {QStringLiteral("PERCONERI"), QStringLiteral("% Oneri"), C::Decimale, 20},
        {QStringLiteral("PREZZOACQUISTO"), QStringLiteral("Prezzo Acquisto"), C::Decimale, 20},
        {QStringLiteral("CODICEVALUTA"), QStringLiteral("Cod. Val."), C::Intero, 9},
        {QStringLiteral("AGENTE"), QStringLiteral("Agente"), C::Codice, 10},
        {QStringLiteral("SCONTOAPPLICATO"), QStringLiteral("Sc. Applicato"), C::Decimale, 20},
        {QStringLiteral("NUMEROSERIALE"), QStringLiteral("Numero Seriale"), C::Testo, 20},
        {QStringLiteral("RIFLINEADOC"), QStringLiteral("Rif. Linea Doc."), C::Codice, 8, true},
        {QStringLiteral("RIFDATADOC"), QStringLiteral("Rif. Data Doc."), C::Data, 0, true},
        {QStringLiteral("RIFNUMDOC"), QStringLiteral("Rif. Num. Doc."), C::Testo, 12, true},
        {QStringLiteral("DATAREGISTRAZIONE"), QStringLiteral("Data Registraz."), C::Data, 0, false, false},
    };
    s.Spunte = {{QStringLiteral("MOVINVALUTA"), QStringLiteral("Mostra movimenti in valuta")},
                {QStringLiteral("NOECOMMERCE"), QStringLiteral("No e-commerce")}};
    return s;
}

TFrameMovOrdEdit1::TFrameMovOrdEdit1(const TSchemaMovimenti& schema, QWidget* parent) : TFrameMovimentiEdit1(schema, parent)
{
    setObjectName(QStringLiteral("FrameMovOrdEdit1_1"));
}

TFrameMovOrdEdit2::TFrameMovOrdEdit2(const TSchemaMovimenti& schema, QWidget* parent) : TFrameMovimentiEdit2(schema, parent)
{
    setObjectName(QStringLiteral("FrameMovOrdEdit2_1"));
}

TMovOrdForm::TMovOrdForm(TDataModuleBase** slotDataModule, QWidget* parent)
    : TFinestraMovimenti(slotDataModule, SchemaMovOrd(), parent)
{
    setObjectName(QStringLiteral("TMovOrdForm"));
    // Position and layout are kept under situation 0.
    CodiceSituazione = DM()->SitMovOrdForm;
    SituazioneGriglia = DM()->SitGridMovOrd;
    SituazioneZeroValida = true;
    FrameMovOrdEdit1_1 = new TFrameMovOrdEdit1(Schema, this);
    FrameMovOrdEdit2_1 = new TFrameMovOrdEdit2(Schema, this);
    // Comes last, because it wires the two frames made above and then runs the base window's own
    // initialisation, with the situation settings already in place.
    InizializzaMovimenti(FrameMovOrdEdit1_1, FrameMovOrdEdit2_1);
}

std::unique_ptr<TInsMovimentoForm> TMovOrdForm::CreaDialogo() { return std::make_unique<TInsMovOrdForm>(this, SlotDataModule); }

void TMovOrdForm::DopoRicalcoloEliminazione(const QString& articolo, const QString& estensione, bool ok)
{
    // The outcome comes from Ricalcola, which has already shown its own error text. After a
    // failure the locations are not tried; the movement is gone in either case.
    if (!ok) {
        plat::messageDlg(QStringLiteral("Ricalcolo progressivi articolo fallito"), plat::MsgType::Error, plat::mbOK);
        return;
    }
    // A setting that cannot be read counts as unset: the exception leaves the text empty, and
    // empty or "0" ends the work here. With "1", for example, CalcoloGiacenze runs for this
    // article, and an exception there gives the same message as a false result.
    QString ubicazioni;
    try {
        ubicazioni = DM()->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false);
    } catch (const std::exception&) {
    }
    if (ubicazioni.isEmpty() || ubicazioni == QLatin1String("0")) return;
    bool fatto = false;
    try {
        fatto = DM()->CalcoloGiacenze(DM()->MagazzinoCorrente, articolo, estensione);
    } catch (const std::exception&) {
    }
    if (!fatto) plat::messageDlg(QStringLiteral("Elaborazione fallita nel ricalcolo ubicazioni"), plat::MsgType::Error, plat::mbOK);
}

} // namespace warf
