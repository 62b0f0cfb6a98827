/*
 * Runs the modal entry of an article model that comes in several sizes, and turns what was typed
 * into the columns to insert. The constructor builds the fields and fills the classification lists
 * through the data module reached by the slot. A choice in list 4 or 5 reloads two hidden combos
 * with the operative sizes, and OK is refused while they are empty. Composition fills the code and
 * the first description from the chosen rows. After OK the opener calls ArticoloDelDialogo on the
 * same dialog object, so the fields must still exist then. The database writes made here are two
 * remembered settings, unit and weight.
 */
#include "articles/insert/InsCod2Form.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <array>

#include "articles/data/ChiamateEsterne.h"
#include "articles/insert/RegoleInserimento.h"
#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/db/Database.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

QString errore(const std::exception& e) { return TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())); }

} // namespace

// The dialog keeps the address of the module slot, not the module itself, so DM() looks the module
// up again at each use.
TInsCod2Form::TInsCod2Form(QWidget* owner, TDataModuleBase** slotModulo) : plat::Dialog(owner), slot_(slotModulo)
{
    setObjectName(QStringLiteral("InsCod2Form"));
    setCaption(QStringLiteral("Inserimento articolo"));
    setCentredOnScreen(true);
    TTabXForm* ctx = Contesto();
    // A setting that cannot be read counts as empty, as does one asked for without a context. The
    // dialog therefore still opens, with its built-in titles and with the optional parts off.
    auto tabx = [ctx](const QString& k, bool utente = false) {
        try {
            return ctx ? ctx->ValoreTabX(k, utente) : QString();
        } catch (const std::exception&) {
            return QString();
        }
    };
    try {
        // If the read throws, the member keeps its initial 0, and the standard 5 layout at the end
        // of the constructor is not applied.
        StandardComposizione = DM() ? DM()->ValoreStdCompSeriali() : 0;
    } catch (const std::exception&) {
    }
    auto* l = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int r = 0;
    EditCodice = new QLineEdit(this);
    EditCodice->setObjectName(QStringLiteral("EditCodice"));
    EditCodice->setMaxLength(30);
    ButtonCodice = EtichettaPulsante(QStringLiteral("Cod. Art. 1"), EditCodice, this);
    g->addWidget(ButtonCodice, r, 0);
    g->addWidget(EditCodice, r++, 1);
    EditDescrizione1 = new QLineEdit(this);
    EditDescrizione1->setObjectName(QStringLiteral("EditDescrizione1"));
    EditDescrizione1->setMaxLength(50);
    EditDescrizione2 = new QLineEdit(this);
    EditDescrizione2->setObjectName(QStringLiteral("EditDescrizione2"));
    EditDescrizione2->setMaxLength(50);
    ButtonDescrizione = EtichettaPulsante(QStringLiteral("Descrizione"), EditDescrizione1, this);
    g->addWidget(ButtonDescrizione, r, 0);
    g->addWidget(EditDescrizione1, r++, 1);
    g->addWidget(EditDescrizione2, r++, 1);
    // The index is the list number itself, so places 0 and 1 stay unused. The setting carries the
    // number of the parent: CollegaClass4 = "1" sets collegata[5], which makes list 5 depend on
    // list 4.
    std::array<bool, 7> collegata = {};
    for (int n = 2; n <= 6; ++n) collegata[size_t(n)] = tabx(QStringLiteral("CollegaClass%1").arg(n - 1)) == QStringLiteral("1");
    Classificazioni = new TCatenaClassificazioni(
        this, DM(), {1, 2, 3, 4, 5, 6},
        [this](int n) {
            // A title that is empty or unreadable falls back to the list's number, for example
            // "Classificazione 3".
            QString titolo;
            try {
                titolo = DM() ? DM()->ValoreTabX(QStringLiteral("Classificazione%1").arg(n), false) : QString();
            } catch (const std::exception&) {
            }
            return titolo.isEmpty() ? QStringLiteral("Classificazione %1").arg(n) : titolo;
        },
        [collegata](int n) { return n >= 2 && n <= 6 && collegata[size_t(n)]; });
    for (int n = 1; n <= 6; ++n) {
        auto& c = Classificazioni->lista(n);
        c.Bottone->setFlat(true);
        g->addWidget(c.Bottone, r, 0);
        g->addWidget(c.Combo, r++, 1);
    }
    // The operative sizes follow the choice of classification 5.
    connect(Classificazioni, &TCatenaClassificazioni::Selezionata, this, [this](int n) {
        // List 4 counts too, because list 5 may be linked to it: a new choice in 4 can change what
        // is chosen in 5, and the sizes of the former choice must not remain.
        if (n == 4 || n == 5) taglieOperative();
    });
    ComboTaglieOperative = new QComboBox(this);
    ComboTaglieOperative->setObjectName(QStringLiteral("ComboTaglieOperative"));
    // This combo and the next are hidden stores, not controls for the user. Row t of both comes
    // from the same TAGLIEOPERATIVE record, so they have to be filled and cleared together.
    ComboTaglieOperative->hide();
    ComboTaglieOperativeDescr1 = new QComboBox(this);
    ComboTaglieOperativeDescr1->setObjectName(QStringLiteral("ComboTaglieOperativeDescr1"));
    ComboTaglieOperativeDescr1->hide();

    auto* iva = new QHBoxLayout;
    EditCodIva = new QLineEdit(this);
    EditCodIva->setObjectName(QStringLiteral("EditCodIva"));
    EditCodIva->setMaximumWidth(60);
    StaticAliquota = new QLabel(this);
    StaticAliquota->setObjectName(QStringLiteral("StaticAliquota"));
    StaticAliquota->setMinimumWidth(40);
    StaticDescrizioneIva = new QLabel(this);
    StaticDescrizioneIva->setObjectName(QStringLiteral("StaticDescrizioneIva"));
    iva->addWidget(EditCodIva);
    iva->addWidget(StaticAliquota);
    iva->addWidget(StaticDescrizioneIva, 1);
    ButtonCodIva = new QPushButton(QStringLiteral("&Iva"), this);
    ButtonCodIva->setObjectName(QStringLiteral("ButtonCodIva"));
    ButtonCodIva->setFlat(true);
    g->addWidget(ButtonCodIva, r, 0);
    g->addLayout(iva, r++, 1);
    // Adds one row made of a label button and a field, and hands both back through the reference
    // parameters. A length of 0 leaves Qt's own maximum in place, as for weight and price, which
    // are checked as numbers on OK.
    auto campo = [&](QLineEdit*& e, QPushButton*& b, const QString& nome, const QString& testo, int lunghezza) {
        e = new QLineEdit(this);
        e->setObjectName(nome);
        if (lunghezza > 0) e->setMaxLength(lunghezza);
        e->setMaximumWidth(140);
        b = EtichettaPulsante(testo, e, this);
        g->addWidget(b, r, 0);
        g->addWidget(e, r++, 1, Qt::AlignLeft);
    };
    campo(EditUDM, ButtonUDM, QStringLiteral("EditUDM"), QStringLiteral("UDM"), 2);
    campo(EditPeso, ButtonPeso, QStringLiteral("EditPeso"), QStringLiteral("Peso"), 0);
    campo(EditPrVendita, ButtonPrVendita, QStringLiteral("EditPrVendita"), QStringLiteral("Prezzo vendita"), 0);
    QString info1 = tabx(QStringLiteral("Info1"));
    if (info1.isEmpty()) info1 = QStringLiteral("Info1");
    campo(EditInfo1, ButtonInfo1, QStringLiteral("EditInfo1"), info1, 15);
    // The Info1 field is created even when it is not shown, because the opener reads its text
    // after OK. While hidden it simply yields an empty text, stored as NULL.
    const bool conInfo1 = tabx(QStringLiteral("CompCodAbilitaInfo1")) == QStringLiteral("1");
    ButtonInfo1->setVisible(conInfo1);
    EditInfo1->setVisible(conInfo1);

    auto* destra = new QVBoxLayout;
    RadioTipoArticolo = new TGruppoScelte(
        QStringLiteral("Tipo articolo"),
        {QStringLiteral("Componente"), QStringLiteral("Prod. finito"), QStringLiteral("Servizio")},
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, this);
    RadioTipoArticolo->setObjectName(QStringLiteral("RadioTipoArticolo"));
    // Item 1, "Prod. finito", is the preset. The opener turns the item index into the type letter,
    // so the order of the items matters.
    RadioTipoArticolo->SetItemIndex(1);
    destra->addWidget(RadioTipoArticolo);
    ButtonComponiCodice = new QPushButton(QStringLiteral("&Componi codice"), this);
    ButtonComponiCodice->setObjectName(QStringLiteral("ButtonComponiCodice"));
    destra->addWidget(ButtonComponiCodice);
    destra->addStretch();
    ButtonOk = new QPushButton(QStringLiteral("Ok"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    destra->addWidget(ButtonOk);
    destra->addWidget(ButtonCancel);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(g, 1);
    corpo->addLayout(destra);
    l->addLayout(corpo);

    connect(ButtonComponiCodice, &QPushButton::clicked, this, [this] { ButtonComponiCodiceClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    setButtonModalResult(ButtonCancel, plat::mrCancel);
    connect(ButtonCodIva, &QPushButton::clicked, this, [this] { ButtonCodIvaClick(); });
    // Single shot with 400 ms: each change restarts the wait, so typing "22" quickly leads to one
    // lookup after the second digit instead of two.
    TimerCodIva.setSingleShot(true);
    TimerCodIva.setInterval(400);
    connect(&TimerCodIva, &QTimer::timeout, this, [this] { DecodificaCodIva(); });
    // The old rate and description go at once, so they are not shown beside a code they don't
    // belong to. The signal also fires on setText, so a code preset by the opener or returned by
    // the search is decoded the same way.
    connect(EditCodIva, &QLineEdit::textChanged, this, [this] {
        StaticAliquota->clear();
        StaticDescrizioneIva->clear();
        TimerCodIva.start();
    });
    // These are the fields whose quote or decimal point eventFilter replaces while typing. Unit
    // and VAT code are left out and take the keys as they come.
    for (QLineEdit* e : {EditCodice, EditDescrizione1, EditDescrizione2, EditPeso, EditPrVendita, EditInfo1})
        e->installEventFilter(this);

    // The lists: a linked one stays empty until its parent is chosen.
    if (DM()) {
        // The lists are filled from 1 upwards, parents before the lists linked to them. One
        // handler covers the whole loop: an error in list 3 leaves 4 to 6 unfilled, and the dialog
        // still opens after the message.
        try {
            for (int n = 1; n <= 6; ++n) Classificazioni->Riempi(n);
        } catch (const std::exception& e) {
            plat::messageDlg(errore(e), plat::MsgType::Error, plat::mbOK);
        }
    }

    EditUDM->setText(tabx(QStringLiteral("InsCod2_UDM"), true));
    // The remembered weight is offered again only if it still reads as a number. Otherwise the
    // field starts empty, so OK does not stop on a value the user never typed.
    const QString peso = tabx(QStringLiteral("InsCod2_Peso"), true);
    double p = 0;
    EditPeso->setText(NumeroDigitato(peso, p) ? peso : QString());

    // With standard 5 and classifications not considered, list 5 alone remains visible, because OK
    // needs its sizes. With classifications considered, all six lists stay, and the compose button
    // is shown only if CompSerialiCod3p3p3 is "1".
    if (StandardComposizione == 5) {
        if (tabx(QStringLiteral("CompSerialiConsideraClass")) != QStringLiteral("1")) {
            ButtonComponiCodice->hide();
            for (int n : {1, 2, 3, 4, 6}) {
                Classificazioni->lista(n).Bottone->hide();
                Classificazioni->lista(n).Combo->hide();
            }
        } else if (tabx(QStringLiteral("CompSerialiCod3p3p3")) != QStringLiteral("1")) {
            ButtonComponiCodice->hide();
        }
    }
}

// Null when there is no slot or the slot is empty, so callers test the result. The cast is
// unchecked: the slot given to the constructor must hold a TDataModuleWarf.
TDataModuleWarf* TInsCod2Form::DM() const
{
    return slot_ && *slot_ ? static_cast<TDataModuleWarf*>(*slot_) : nullptr;
}

TTabXForm* TInsCod2Form::Contesto() const { return DM() ? DM()->Contesto() : nullptr; }

void TInsCod2Form::avvisa(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

QString TInsCod2Form::DescrizioneScelta(int n) const
{
    const auto v = Classificazioni->Scelta(n);
    return v ? v->Descrizione : QString();
}

QString TInsCod2Form::CodiceScelto(int n) const
{
    const auto v = Classificazioni->Scelta(n);
    return v ? v->Codice : QString();
}

void TInsCod2Form::taglieOperative()
{
    // Both combos are emptied before anything can return, so with no choice in list 5 the count is
    // 0 and OK refuses the dialog.
    ComboTaglieOperative->clear();
    ComboTaglieOperativeDescr1->clear();
    const QString d = DescrizioneScelta(5);
    TTabXForm* ctx = Contesto();
    if (d.isEmpty() || !ctx) return;
    ctx->IBTransaction1.startIfNeeded();
    plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
    // NRIGA sets the order of the sizes, and ArticoloDelDialogo passes them on in that same order.
    st.setSql(QStringLiteral("SELECT DESCRIZIONE2,DESCRIZIONE1 FROM TAGLIEOPERATIVE WHERE CODICE=:CODICE ORDER BY NRIGA"));
    st.setParam(QStringLiteral("CODICE"), ApiceAcuto(d));
    st.execQuery();
    while (!st.eof()) {
        // DESCRIZIONE2 is the size itself and becomes the article's extension, hence the trim.
        // DESCRIZIONE1 is kept as read, as the label the opener uses for the second code.
        ComboTaglieOperative->addItem(st.field(0).asString().trimmed());
        ComboTaglieOperativeDescr1->addItem(st.field(1).asString());
        st.next();
    }
}

void TInsCod2Form::ButtonComponiCodiceClick()
{
    try {
        // The standard is read again at each click, so the lists required and the layout of the
        // code follow the current setting rather than the one found at opening.
        StandardComposizione = DM() ? DM()->ValoreStdCompSeriali() : 0;
        const std::vector<int> necessarie = ClassificazioniNecessarie(StandardComposizione);
        auto scelta = [this](int n) { return Classificazioni->Scelta(n); };
        // The long description of the chosen row.
        auto descrizione1 = [&scelta](int n) {
            const auto v = scelta(n);
            return v ? v->Descrizione1 : QString();
        };
        // One missing choice is enough to stop. The message names all the required lists, while
        // the focus goes to the first one not chosen: if 3 and 4 are required and 3 is chosen,
        // both are named and list 4 gets the focus.
        for (int n : necessarie) {
            if (scelta(n)) continue;
            QString t = QStringLiteral("Attenzione: per la composizione è necessario compilare:");
            for (int m : necessarie) t += QStringLiteral("\r- Classificazione %1").arg(m);
            avvisa(t);
            for (int m : necessarie)
                if (!scelta(m)) {
                    Classificazioni->lista(m).Combo->setFocus();
                    break;
                }
            return;
        }
        // The callback serves two kinds of request: with ricerca set it returns the long
        // description as read, otherwise the stored value after the quote rule. The field's
        // maximum of 30 characters cuts a longer code.
        EditCodice->setText(ComponiCodice(StandardComposizione, [&](int n, bool ricerca) {
            return ricerca ? descrizione1(n) : ApiceAcuto(DescrizioneScelta(n));
        }));
        QString riga;
        // Empty parts are skipped and the dash is placed only between two parts, so the line
        // neither starts nor ends with a separator.
        auto aggiungi = [&riga](const QString& v) {
            if (v.isEmpty()) return;
            if (!riga.isEmpty()) riga += QStringLiteral(" - ");
            riga += v;
        };
        switch (StandardComposizione) {
        case 1:
            // Joins the short descriptions of the chosen lists in list order. With "SCARPA" in 1,
            // nothing in 2 and "BLU" in 3 the result is "SCARPA BLU"; the trim removes the leading
            // blank when list 1 has no choice.
            for (int n = 1; n <= 6; ++n) {
                const auto c = scelta(n);
                if (!c) continue;
                const QString v = ApiceAcuto(c->Descrizione2);
                riga = n == 1 ? v : (riga + QStringLiteral(" ") + v).trimmed();
            }
            break;
        case 5:
            // Long descriptions of 2 and 3: "UOMO" and "NERO" give "UOMO - NERO". Without a choice
            // in 3 the first part stands alone.
            riga = descrizione1(2);
            if (scelta(3)) aggiungi(descrizione1(3));
            break;
        default: {
            // Lists 3 and 4 make the line, and the first three characters of list 6 go in front:
            // "POLO", "BLU" and "ESTATE" give "EST POLO - BLU". A blank prefix is left out.
            riga = descrizione1(3);
            aggiungi(descrizione1(4));
            if (scelta(6)) {
                const QString tre = descrizione1(6).left(3);
                if (!tre.trimmed().isEmpty()) riga = (tre + QStringLiteral(" ") + riga).trimmed();
            }
        }
        }
        // Replaces whatever was typed in the first line, cut to the 50 characters the field
        // accepts. The second line is not touched.
        EditDescrizione1->setText(riga.left(50));
    } catch (const std::exception& e) {
        plat::messageDlg(errore(e), plat::MsgType::Error, plat::mbOK);
    }
}

void TInsCod2Form::DecodificaCodIva()
{
    // A direct call also cancels a pending lookup, so the same code is not decoded twice.
    TimerCodIva.stop();
    QString aliquota, descrizione;
    try {
        if (!DecodificaCodIvaArticoli(Contesto(), EditCodIva->text(), aliquota, descrizione)) return;
    } catch (const std::exception&) {
        return;   // a help only: the boxes stay empty
    }
    StaticAliquota->setText(aliquota);
    StaticDescrizioneIva->setText(descrizione);
}

void TInsCod2Form::ButtonCodIvaClick()
{
    if (!DM()) return;
    try {
        const QString codice = RicercaCodIvaArticoli(DM(), EditCodIva->text());
        // Setting the text starts the decode timer through textChanged, so rate and description
        // need no handling here.
        EditCodIva->setText(codice);
        EditCodIva->setFocus();
    } catch (const std::exception& e) {
        plat::messageDlg(errore(e), plat::MsgType::Error, plat::mbOK);
    }
}

// The checks run in order and each failure returns before the modal result is set, which keeps the
// dialog open with the focus on the field to correct.
void TInsCod2Form::ButtonOkClick()
{
    try {
        if (EditCodice->text().isEmpty()) {
            avvisa(QStringLiteral("Specificare un codice"));
            EditCodice->setFocus();
            return;
        }
        // One article is written per size, so without sizes there would be nothing to insert.
        if (ComboTaglieOperative->count() == 0) {
            avvisa(QStringLiteral("Attenzione: non ci sono taglie operative collegate al valore di ") +
                   Classificazioni->lista(5).Bottone->text() + QStringLiteral(" selezionato"));
            Classificazioni->lista(5).Combo->setFocus();
            return;
        }
        // The number read here is discarded; ArticoloDelDialogo and the opener parse the text
        // again. Empty weight and price are accepted and stored as NULL.
        double v = 0;
        if (!EditPeso->text().isEmpty() && !NumeroDigitato(EditPeso->text(), v)) {
            avvisa(QStringLiteral("Peso non valido"));
            EditPeso->setFocus();
            return;
        }
        if (!EditPrVendita->text().isEmpty() && !NumeroDigitato(EditPrVendita->text(), v)) {
            avvisa(QStringLiteral("Prezzo vendita non valido"));
            EditPrVendita->setFocus();
            return;
        }
        TTabXForm* ctx = Contesto();
        if (ctx) {
            // A separate transaction started now gives a fresh snapshot, which includes articles
            // other users have committed up to this moment. It only reads, so it ends with a
            // rollback.
            plat::Transaction tr(&ctx->IBDatabase1);
            tr.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
            tr.start();
            plat::Statement st(&ctx->IBDatabase1, &tr);
            // The search ignores the extension: one existing size of the code is enough to refuse
            // the whole model.
            st.setSql(QStringLiteral("SELECT FIRST 1 ID FROM ANAMAG WHERE CODICE=:CODICE"));
            st.setParam(QStringLiteral("CODICE"), ApiceAcuto(EditCodice->text()));
            st.execQuery();
            const bool esiste = !st.eof();
            st.close();
            tr.rollback();
            if (esiste) {
                avvisa(QStringLiteral("Attenzione: l'articolo specificato è già esistente"));
                EditCodice->setFocus();
                return;
            }
            // Unit and weight are remembered once all checks have passed, under the keys and with
            // the same flag the constructor uses to preset them.
            ctx->SettaValoreTabX(QStringLiteral("InsCod2_UDM"), EditUDM->text(), true);
            ctx->SettaValoreTabX(QStringLiteral("InsCod2_Peso"), EditPeso->text(), true);
        }
        setModalResult(plat::mrOk);
    } catch (const std::exception& e) {
        plat::messageDlg(errore(e), plat::MsgType::Error, plat::mbOK);
    }
}

bool TInsCod2Form::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        auto* campo = qobject_cast<QLineEdit*>(o);
        if (campo) {
            // In code and descriptions the apostrophe becomes an acute accent; in weight, price
            // and Info1 the point becomes a comma, so typing 12.5 shows 12,5. Returning true
            // swallows the original key, which would otherwise be added as well. Pasted text does
            // not pass through here.
            const bool testo = campo == EditCodice || campo == EditDescrizione1 || campo == EditDescrizione2;
            if (testo && k->text() == QStringLiteral("'")) {
                campo->insert(QStringLiteral("´"));
                return true;
            }
            if (!testo && k->text() == QStringLiteral(".")) {
                campo->insert(QStringLiteral(","));
                return true;
            }
        }
    }
    return plat::Dialog::eventFilter(o, e);
}

TArticoloTaglie ArticoloDelDialogo(const TInsCod2Form& d, QStringList& taglie)
{
    auto testo = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(ApiceAcuto(t)); };
    TArticoloTaglie a;
    a.Codice = ApiceAcuto(d.EditCodice->text());
    a.Colonne = {{QStringLiteral("DESCRIZIONE1"), testo(d.EditDescrizione1->text())},
                 {QStringLiteral("DESCRIZIONE2"), testo(d.EditDescrizione2->text())}};
    for (int n = 1; n <= 6; ++n)
        a.Colonne.push_back({QStringLiteral("CLASSIFICAZIONE%1").arg(n), testo(d.DescrizioneScelta(n))});
    bool ok = false;
    // Only a whole number is stored: "22" gives 22, while "22A" or an empty field gives NULL.
    const int iva = d.EditCodIva->text().trimmed().toInt(&ok);
    a.Colonne.push_back({QStringLiteral("CODIVA"), ok ? QVariant(iva) : QVariant()});
    a.Colonne.push_back({QStringLiteral("DATACREAZIONE"), QDate::currentDate()});
    a.Colonne.push_back({QStringLiteral("UDM"), testo(d.EditUDM->text())});
    double peso = 0;
    // A text that is not a number was already refused by OK, so NULL here means the weight was
    // left empty.
    a.Colonne.push_back({QStringLiteral("PESO"), NumeroDigitato(d.EditPeso->text(), peso) ? QVariant(peso) : QVariant()});
    taglie.clear();
    for (int t = 0; t < d.ComboTaglieOperative->count(); ++t) {
        // An empty size keeps its place in the list. Skipping it would shift the positions, and
        // the opener reads the label of size t at the same index of the other combo.
        const QString e = d.ComboTaglieOperative->itemText(t);
        taglie << (e.isEmpty() ? QString() : ApiceAcuto(e));
    }
    return a;
}

} // namespace warf
