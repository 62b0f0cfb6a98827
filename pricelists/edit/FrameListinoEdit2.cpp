#include "pricelists/edit/FrameListinoEdit2.h"

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "framework/context/TabXForm.h"
#include "framework/ui/dialogs/EditData.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// A caption above its entry.
QWidget* cella(QWidget* parent, QWidget* didascalia, QWidget* campo)
{
    auto* w = new QWidget(parent);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    l->addWidget(didascalia);
    l->addWidget(campo);
    return w;
}

QLineEdit* campo(QWidget* parent, const char* nome, int lunghezza = 0)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    if (lunghezza > 0) e->setMaxLength(lunghezza);
    return e;
}

} // namespace

TFrameListinoEdit2::TFrameListinoEdit2(QWidget* parent) : TFrameRegistroEdit2(parent)
{
    setObjectName(QStringLiteral("FrameListinoEdit2"));
    costruisci();
    collega();
}

TFrameListinoEdit2::~TFrameListinoEdit2() = default;

TTabXForm* TFrameListinoEdit2::Contesto() const { return SlotContesto ? *SlotContesto : nullptr; }

TDataModuleWarf* TFrameListinoEdit2::DM() const
{
    return SlotModulo ? static_cast<TDataModuleWarf*>(*SlotModulo) : nullptr;
}

void TFrameListinoEdit2::costruisci()
{
    QWidget* a = AreaCampi;
    QGridLayout* g = LayoutCampi;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);

    // Codes.
    EditCodice = campo(a, "EditCodice", 20);
    EditEstensione = campo(a, "EditEstensione", 20);
    EditCodiceArt2 = campo(a, "EditCodiceArt2", 20);
    EditCodiceArt3 = campo(a, "EditCodiceArt3", 20);
    ButtonCodici = EtichettaPulsante(QStringLiteral("Codici"), nullptr, a);
    {
        auto* r = new QHBoxLayout;
        r->addWidget(ButtonCodici);
        r->addWidget(cella(a, new QLabel(QStringLiteral("Codice 1"), a), EditCodice), 3);
        r->addWidget(cella(a, new QLabel(QStringLiteral("Est."), a), EditEstensione), 1);
        r->addWidget(cella(a, new QLabel(QStringLiteral("Codice 2"), a), EditCodiceArt2), 3);
        r->addWidget(cella(a, new QLabel(QStringLiteral("Codice 3"), a), EditCodiceArt3), 3);
        g->addLayout(r, 0, 0, 1, 6);
    }

    // Supplier and descriptions.
    EditCodiceFornitore = campo(a, "EditCodiceFornitore", 10);
    ButtonFornitore = new QPushButton(QStringLiteral("Cod.&Fornitore"), a);
    ButtonFornitore->setObjectName(QStringLiteral("ButtonFornitore"));
    StaticRagSoc = new QPlainTextEdit(a);
    StaticRagSoc->setObjectName(QStringLiteral("StaticRagSoc"));
    StaticRagSoc->setReadOnly(true);
    StaticRagSoc->setFocusPolicy(Qt::NoFocus);
    StaticRagSoc->setFixedHeight(40);
    EditPrimaDescrizione = campo(a, "EditPrimaDescrizione", 50);
    EditDescrizione1 = campo(a, "EditDescrizione1", 50);
    ButtonDescrizione = EtichettaPulsante(QStringLiteral("Descrizione"), EditPrimaDescrizione, a);
    ButtonDescrizione1 = EtichettaPulsante(QStringLiteral("Descrizione1"), EditDescrizione1, a);
    {
        auto* r = new QHBoxLayout;
        r->addWidget(cella(a, ButtonFornitore, EditCodiceFornitore), 1);
        r->addWidget(StaticRagSoc, 3);
        g->addLayout(r, 1, 0, 1, 6);
        auto* d = new QHBoxLayout;
        d->addWidget(cella(a, ButtonDescrizione, EditPrimaDescrizione), 1);
        d->addWidget(cella(a, ButtonDescrizione1, EditDescrizione1), 1);
        g->addLayout(d, 2, 0, 1, 6);
    }

    // Currency.
    EditPrInValuta = campo(a, "EditPrInValuta");
    EditCodValuta = campo(a, "EditCodValuta");
    EditCambio = campo(a, "EditCambio");
    StaticValuta = new QLabel(a);
    StaticValuta->setObjectName(QStringLiteral("StaticValuta"));
    ButtonPrInValuta = EtichettaPulsante(QStringLiteral("Pr. in valuta"), EditPrInValuta, a);
    ButtonValuta = new QPushButton(QStringLiteral("Valuta"), a);
    ButtonValuta->setObjectName(QStringLiteral("ButtonValuta"));
    ButtonCambio = EtichettaPulsante(QStringLiteral("Cambio"), EditCambio, a);
    {
        auto* r = new QHBoxLayout;
        r->addWidget(cella(a, ButtonPrInValuta, EditPrInValuta), 1);
        r->addWidget(cella(a, ButtonValuta, EditCodValuta), 1);
        r->addWidget(StaticValuta, 2);
        r->addWidget(cella(a, ButtonCambio, EditCambio), 1);
        g->addLayout(r, 3, 0, 1, 6);
    }

    // The price chain and the validity.
    static const char* const nomi[TCatenaPrezzi::NumCampi] = {
        "EditPrezzoListinoInLire", "EditPercSconto1", "EditPercSconto2",         "EditPercSconto3",  "EditPrezzoAcquistoNetto",
        "EditPercOneri",           "EditNettoPiuOneri", "EditPercRicaricoVendita", "EditPrezzoVendita"};
    static const char* const didascalie[TCatenaPrezzi::NumCampi] = {
        "Pr.Listino", "%Sc1", "%Sc2", "%Sc3", "Pr.Acq.Netto", "% Oneri", "Netto + Oneri", "% Ric.V", "Pr.Vendita"};
    for (int i = 0; i < TCatenaPrezzi::NumCampi; ++i) {
        EditPrezzo[size_t(i)] = campo(a, nomi[i]);
        EditPrezzo[size_t(i)]->setAlignment(Qt::AlignRight);
        // Only "%Sc3" moves the focus to its field; the other captions of
        // the chain do nothing.
        ButtonPrezzo[size_t(i)] = EtichettaPulsante(QString::fromUtf8(didascalie[i]),
                                                    i == TCatenaPrezzi::Sconto3 ? EditPrezzo[size_t(i)] : nullptr, a);
    }
    EditDataInizioValidita = new TEditData(a);
    EditDataInizioValidita->setObjectName(QStringLiteral("EditDataInizioValidita"));
    EditDataFineValidita = new TEditData(a);
    EditDataFineValidita->setObjectName(QStringLiteral("EditDataFineValidita"));
    ButtonInizioValidita = EtichettaPulsante(QStringLiteral("Inizio validità"), EditDataInizioValidita, a);
    ButtonFineValidita = EtichettaPulsante(QStringLiteral("Fine validità"), EditDataFineValidita, a);
    {
        auto* r = new QHBoxLayout;
        for (int i = TCatenaPrezzi::Listino; i <= TCatenaPrezzi::Netto; ++i)
            r->addWidget(cella(a, ButtonPrezzo[size_t(i)], EditPrezzo[size_t(i)]), 1);
        r->addWidget(cella(a, ButtonInizioValidita, EditDataInizioValidita), 1);
        g->addLayout(r, 4, 0, 1, 6);
        auto* s = new QHBoxLayout;
        for (int i = TCatenaPrezzi::PercOneri; i <= TCatenaPrezzi::Vendita; ++i)
            s->addWidget(cella(a, ButtonPrezzo[size_t(i)], EditPrezzo[size_t(i)]), 1);
        s->addStretch(1);
        s->addWidget(cella(a, ButtonFineValidita, EditDataFineValidita), 1);
        g->addLayout(s, 5, 0, 1, 6);
    }

    // VAT, unit, weight.
    EditCodIva = campo(a, "EditCodIva");
    ButtonIva = new QPushButton(QStringLiteral("Iva"), a);
    ButtonIva->setObjectName(QStringLiteral("ButtonIva"));
    StaticAliquota = new QLabel(a);
    StaticAliquota->setObjectName(QStringLiteral("StaticAliquota"));
    StaticDescrizioneIva = new QLabel(a);
    StaticDescrizioneIva->setObjectName(QStringLiteral("StaticDescrizioneIva"));
    EditUDM = campo(a, "EditUDM");
    EditPeso = campo(a, "EditPeso");
    EditPeso->setAlignment(Qt::AlignRight);
    ButtonUDM = EtichettaPulsante(QStringLiteral("UDM"), nullptr, a);
    ButtonPeso = EtichettaPulsante(QStringLiteral("Peso"), nullptr, a);
    {
        auto* r = new QHBoxLayout;
        r->addWidget(cella(a, ButtonIva, EditCodIva), 1);
        r->addWidget(StaticAliquota, 1);
        r->addWidget(StaticDescrizioneIva, 2);
        r->addWidget(cella(a, ButtonUDM, EditUDM), 1);
        r->addWidget(cella(a, ButtonPeso, EditPeso), 1);
        g->addLayout(r, 6, 0, 1, 6);
    }

    // Informations.
    {
        auto* r = new QHBoxLayout;
        for (int n = 1; n <= 6; ++n) {
            EditInfo[size_t(n)] = campo(a, QStringLiteral("EditInfo%1").arg(n).toLatin1().constData(), n <= 3 ? 15 : 0);
            ButtonInfo[size_t(n)] =
                EtichettaPulsante(QStringLiteral("Info %1").arg(n), n == 2 ? EditInfo[size_t(n)] : nullptr, a);
            ButtonInfo[size_t(n)]->setObjectName(QStringLiteral("ButtonInfo%1").arg(n));
            r->addWidget(cella(a, ButtonInfo[size_t(n)], EditInfo[size_t(n)]), 1);
        }
        g->addLayout(r, 7, 0, 1, 6);
    }

    // Classifications, in two columns of three.
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int n = 1; n <= 6; ++n) {
        auto* cb = new QComboBox(a);
        cb->setObjectName(QStringLiteral("ComboClassificazione%1").arg(n));
        cb->setFont(fisso);
        cb->setEditable(false);
        ComboClassificazione[size_t(n)] = cb;
        auto* b = new QPushButton(QStringLiteral("Classificazione %1").arg(n), a);
        b->setObjectName(QStringLiteral("ButtonClassificazione%1").arg(n));
        ButtonClassificazione[size_t(n)] = b;
        auto* r = new QHBoxLayout;
        b->setMinimumWidth(120);
        r->addWidget(b);
        r->addWidget(cb, 1);
        g->addLayout(r, 8 + (n - 1) % 3, (n - 1) / 3 * 3, 1, 3);
    }

    // Notes.
    MemoNote = new QPlainTextEdit(a);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setFixedHeight(60);
    ButtonNote = EtichettaPulsante(QStringLiteral("Note"), MemoNote, a);
    g->addWidget(cella(a, ButtonNote, MemoNote), 11, 0, 1, 6);
    g->setRowStretch(12, 1);

    for (QTimer* t : {&TimerFornitore, &TimerCodIVA, &TimerValuta}) {
        t->setSingleShot(true);
        t->setInterval(400);
    }
}

void TFrameListinoEdit2::collega() {}

void TFrameListinoEdit2::Inizializza(TTabXForm** slotContesto, TDataModuleBase** slotModulo,
                                     TDataModuleAzinel* moduloAzinel, plat::Dataset* queryListino)
{
    SlotContesto = slotContesto;
    SlotModulo = slotModulo;
    ModuloAzinel = moduloAzinel;
    QueryListino = queryListino;
}

void TFrameListinoEdit2::SettaPerInserimento(const QString&) {}
void TFrameListinoEdit2::SettaPerEditazione() {}
bool TFrameListinoEdit2::Memorizza(const QString&, int) { return false; }

void TFrameListinoEdit2::AbilitaControlli(bool on)
{
    TFrameRegistroEdit2::AbilitaControlli(on);
    ButtonFornitore->setEnabled(on);
}

void TFrameListinoEdit2::PersonalizzaClassInfo() {}
void TFrameListinoEdit2::ButtonFornitoreClick() {}
void TFrameListinoEdit2::EditCodiceFornitoreChange() {}
void TFrameListinoEdit2::TimerFornitoreTimer() {}
void TFrameListinoEdit2::ButtonIvaClick() {}
void TFrameListinoEdit2::EditCodIvaChange() {}
void TFrameListinoEdit2::TimerCodIVATimer() {}
void TFrameListinoEdit2::ButtonValutaClick() {}
void TFrameListinoEdit2::EditCodValutaChange() {}
void TFrameListinoEdit2::TimerValutaTimer() {}
void TFrameListinoEdit2::ButtonClassificazioneClick(int) {}
void TFrameListinoEdit2::ComboClassificazioneSelect(int) {}
void TFrameListinoEdit2::RicalcoloPrecentualiPrezzi() {}
void TFrameListinoEdit2::UscitaPrezzo(TCatenaPrezzi::Campo) {}
void TFrameListinoEdit2::RicalcoloPrezzoListino() {}
bool TFrameListinoEdit2::eventFilter(QObject* o, QEvent* e) { return TFrameRegistroEdit2::eventFilter(o, e); }
void TFrameListinoEdit2::svuota() {}
void TFrameListinoEdit2::catenaDaCampi() {}
void TFrameListinoEdit2::catenaInCampi() {}
void TFrameListinoEdit2::riempiFiglio(int) {}
void TFrameListinoEdit2::posizionaClassificazione(int, const QString&) {}
QString TFrameListinoEdit2::tabx(const QString&) const { return {}; }
bool TFrameListinoEdit2::hookFornitori(int) const { return false; }

} // namespace warf
