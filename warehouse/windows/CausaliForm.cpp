/*
 * Builds the windows that list and edit causals out of tables of definitions, so one set of code
 * serves both CAUMAG1 and CAUORD. The definitions go to a field widget that creates the controls,
 * loads them from a dataset row and turns them back into column values. One frame wraps a
 * read-only copy of that widget and follows the list's current row; the other wraps an editable
 * copy and stores it. The window base class joins the two frames to the same list query, and each
 * concrete window sets its table and codes before it calls the shared initialisation.
 */
#include "warehouse/windows/CausaliForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {
// A warning with a single OK button; nothing comes back, so the caller decides whether to go on.
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

// These two are column names, used by the definitions of both tables. The word Radio is put in
// front only for the object name, which gives RadioPERSONA for the second.
const QString kRadioProponi = QStringLiteral("PROPONIPREZZOACQVEND");
const QString kRadioPersona = QStringLiteral("PERSONA");

// The order of the rows matters: it fixes the place on the grid, the order of the SET list and the
// order in which invalid numbers are reported. A new column added here reaches both the list page
// and the edit page, and also the UPDATE, so it must exist in CAUMAG1.
std::vector<TDefCampoCausale> campiCauMag1()
{
    using T = TDefCampoCausale;
    return {
        {T::Testo, QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE"), 60},
        {T::Memo, QStringLiteral("Nome Operazione"), QStringLiteral("NOMEOPERAZIONE"), 0},
        {T::Intero, QStringLiteral("Mov. Q. Presente"), QStringLiteral("MOVIMENTAQPRESENTE"), 0},
        {T::Intero, QStringLiteral("Mov. Q. Acquistata"), QStringLiteral("MOVIMENTAQACQUISTATA"), 0},
        {T::Intero, QStringLiteral("Mov. Q. Venduta"), QStringLiteral("MOVIMENTAQVENDUTA"), 0},
        {T::Intero, QStringLiteral("Mov. Q. altri car."), QStringLiteral("MOVIMENTAQALTRICARICHI"), 0},
        {T::Intero, QStringLiteral("Mov. Q. altri scar."), QStringLiteral("MOVIMENTAQALTRISCARICHI"), 0},
        {T::Intero, QStringLiteral("Mov. Q. precar."), QStringLiteral("MOVIMENTAQPRECARICATA"), 0},
        {T::Intero, QStringLiteral("Mov. Q. prescar."), QStringLiteral("MOVIMENTAQPRESCARICATA"), 0},
        {T::Intero, QStringLiteral("Mov. Q. difettosa"), QStringLiteral("MOVIMENTAQDIFETTOSA"), 0},
    };
}

// Captions and codes are matched by position, so Fornitore goes with F; an item inserted in one
// list needs its partner at the same place in the other. Only MODOCONSSTAT sets the last flag, so
// an empty column there is shown as code 0.
std::vector<TDefSceltaCausale> scelteCauMag1()
{
    return {
        {QStringLiteral("Proponi prezzo:"), {QStringLiteral("Acquisto"), QStringLiteral("Vendita")},
         {QStringLiteral("A"), QStringLiteral("V")}, kRadioProponi, false},
        {QStringLiteral("Tipo persona:"), {QStringLiteral("Cliente"), QStringLiteral("Fornitore")},
         {QStringLiteral("C"), QStringLiteral("F")}, kRadioPersona, false},
        {QStringLiteral(" Modo consolidamento statistiche "),
         {QStringLiteral("Non concorre a consolidamenti"), QStringLiteral("Concorre a consolidamento positivo"),
          QStringLiteral("Concorre a consolidamento negativo")},
         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}, QStringLiteral("MODOCONSSTAT"), true},
    };
}

// Each of these columns is written as the text 1 or 0, and any stored value other than 1 shows as
// unchecked.
std::vector<TDefInterruttoreCausale> interruttoriCauMag1()
{
    return {
        {QStringLiteral("Aggiorna prezzo Medio"), QStringLiteral("AGGIORNAPREZZOMEDIO")},
        {QStringLiteral("Aggiorna ultimo prezzo acquisto"), QStringLiteral("AGGIORNAULTIMOPACQ")},
        {QStringLiteral("Aggiorna data ultimo acquisto"), QStringLiteral("AGGIORNADATAULTIMOACQ")},
        {QStringLiteral("Aggiorna data ultima vendita"), QStringLiteral("AGGIORNADATAULTIMAVEND")},
        {QStringLiteral("Nessuna operazione"), QStringLiteral("NESSUNAOPERAZIONE")},
    };
}

// Descrizione has length 0 here, so unlike the CAUMAG1 one it gets no explicit limit in the
// editor. The four numeric columns fill two grid rows, two per row.
std::vector<TDefCampoCausale> campiCauOrd()
{
    using T = TDefCampoCausale;
    return {
        {T::Testo, QStringLiteral("Descrizione"), QStringLiteral("DESCRIZIONE"), 0},
        {T::Intero, QStringLiteral("Inc. Ord. Cli. con Q. Ord."), QStringLiteral("INCORDCLICONQORD"), 0},
        {T::Intero, QStringLiteral("Inc. Ord. For. con Q. Ord."), QStringLiteral("INCORDFORCONQORD"), 0},
        {T::Intero, QStringLiteral("Dec. Ord. Cli. con Q. Ev."), QStringLiteral("DECORDCLICONQEV"), 0},
        {T::Intero, QStringLiteral("Dec. Ord. For. con Q. Ev."), QStringLiteral("DECORDFORCONQEV"), 0},
    };
}

// Neither choice sets vuotoComePrimo, so an empty column is handed to the group as it is and not
// replaced by the first code.
std::vector<TDefSceltaCausale> scelteCauOrd()
{
    return {
        {QStringLiteral(" Proponi Prezzo: "), {QStringLiteral("Acquisto"), QStringLiteral("Vendita")},
         {QStringLiteral("A"), QStringLiteral("V")}, kRadioProponi, false},
        {QStringLiteral(" Tipo Persona: "), {QStringLiteral("Cliente"), QStringLiteral("Fornitore")},
         {QStringLiteral("C"), QStringLiteral("F")}, kRadioPersona, false},
    };
}
} // namespace

// ------------------------------------------------------------------ fields

TCampiCausale::TCampiCausale(const std::vector<TDefCampoCausale>& campi, const std::vector<TDefSceltaCausale>& scelte,
                             const std::vector<TDefInterruttoreCausale>& interruttori, bool modificabile, QWidget* parent)
    : QWidget(parent), DefCampi(campi), DefScelte(scelte), DefInterruttori(interruttori)
{
    // Editor, Scelte and Interruttori are filled in the same order as the definition vectors they
    // come from. The lookups, Carica and Valori all pair a control with its column by index, so a
    // definition without a control would shift everything after it.
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* g = new QGridLayout;
    l->addLayout(g, 1);
    EditCodice = new QLineEdit(this);
    EditCodice->setObjectName(QStringLiteral("EditCodice"));
    // The code stays read-only even on the edit page, because it is the key in the WHERE clause of
    // the UPDATE. It is set only through Svuota and Carica.
    EditCodice->setReadOnly(true);
    // QLineEdit also cuts text set by code to this length, so the limit has to agree with the one
    // in ChiediNuovoCodice.
    EditCodice->setMaxLength(3);
    // The casts give both branches of the conditional the common type QWidget*, which a button
    // pointer and a label pointer don't have by themselves.
    auto* etCodice = modificabile ? static_cast<QWidget*>(EtichettaPulsante(QStringLiteral("Codice"), EditCodice, this))
                                  : static_cast<QWidget*>(new QLabel(QStringLiteral("Codice"), this));
    g->addWidget(etCodice, 0, 0);
    g->addWidget(EditCodice, 0, 1);
    // Row 0 holds the code. With the CAUMAG1 fields, Descrizione takes row 1, Nome Operazione row
    // 2, and the eight numbers fill rows 3 to 6 in pairs.
    int riga = 1, colonna = 0;
    for (const TDefCampoCausale& d : campi) {
        QWidget* ed = nullptr;
        if (d.tipo == TDefCampoCausale::Memo) {
            auto* m = new QPlainTextEdit(this);
            m->setReadOnly(!modificabile);
            m->setFixedHeight(44);
            ed = m;
        } else {
            auto* e = new QLineEdit(this);
            e->setReadOnly(!modificabile);
            if (d.lunghezza > 0) e->setMaxLength(d.lunghezza);
            if (d.tipo == TDefCampoCausale::Intero) e->setFixedWidth(60);
            ed = e;
        }
        // The object name is built from the column, for example EditDESCRIZIONE, so renaming a
        // column also renames its control.
        ed->setObjectName(QStringLiteral("Edit") + d.colonna);
        QWidget* et = nullptr;
        if (modificabile) {
            auto* b = EtichettaPulsante(d.etichetta, ed, this);
            Etichette.push_back(b);
            et = b;
        } else {
            et = new QLabel(d.etichetta, this);
        }
        Editor.push_back(ed);
        // Each number takes a label cell and an editor cell: the first of a pair uses grid columns
        // 0 and 1, the second 2 and 3. The row advances only after the second.
        if (d.tipo == TDefCampoCausale::Intero) {
            g->addWidget(et, riga, colonna * 2);
            g->addWidget(ed, riga, colonna * 2 + 1);
            if (++colonna == 2) {
                colonna = 0;
                ++riga;
            }
        } else {
            // A wide field that follows an odd number of numeric ones must start on a new row, or
            // it would cover the half-filled one.
            if (colonna != 0) {
                colonna = 0;
                ++riga;
            }
            g->addWidget(et, riga, 0);
            g->addWidget(ed, riga, 1, 1, 3);
            ++riga;
        }
    }
    auto* destra = new QVBoxLayout;
    l->addLayout(destra);
    for (const TDefSceltaCausale& d : scelte) {
        auto* r = new TGruppoScelte(d.titolo, d.voci, d.codici, this);
        r->setObjectName(QStringLiteral("Radio") + d.colonna);
        r->SetSolaLettura(!modificabile);
        Scelte.push_back(r);
        destra->addWidget(r);
    }
    for (const TDefInterruttoreCausale& d : interruttori) {
        auto* c = new QCheckBox(d.etichetta, this);
        c->setObjectName(QStringLiteral("Check") + d.colonna);
        // QCheckBox has no read-only mode. Ignoring the mouse and refusing focus keeps the user
        // from toggling it, without the greyed look of a disabled box.
        if (!modificabile) {
            c->setAttribute(Qt::WA_TransparentForMouseEvents);
            c->setFocusPolicy(Qt::NoFocus);
        }
        Interruttori.push_back(c);
        destra->addWidget(c);
    }
    // The stretch takes the spare height, so groups and boxes stay together at the top.
    destra->addStretch();
}

// Gives null for an unknown column and also for a memo column, since the cast to QLineEdit fails
// there. Callers must use Memo for those.
QLineEdit* TCampiCausale::Edit(const QString& colonna) const
{
    for (size_t i = 0; i < DefCampi.size(); ++i)
        if (DefCampi[i].colonna == colonna) return qobject_cast<QLineEdit*>(Editor[i]);
    return nullptr;
}

QPlainTextEdit* TCampiCausale::Memo(const QString& colonna) const
{
    for (size_t i = 0; i < DefCampi.size(); ++i)
        if (DefCampi[i].colonna == colonna) return qobject_cast<QPlainTextEdit*>(Editor[i]);
    return nullptr;
}

TGruppoScelte* TCampiCausale::Scelta(const QString& colonna) const
{
    for (size_t i = 0; i < DefScelte.size(); ++i)
        if (DefScelte[i].colonna == colonna) return Scelte[i];
    return nullptr;
}

QCheckBox* TCampiCausale::Interruttore(const QString& colonna) const
{
    for (size_t i = 0; i < DefInterruttori.size(); ++i)
        if (DefInterruttori[i].colonna == colonna) return Interruttori[i];
    return nullptr;
}

// Used for a new causal and by Carica when there is no row to show. vuotoComePrimo plays no part
// here, so a new causal starts with no item chosen, even for MODOCONSSTAT.
void TCampiCausale::Svuota(const QString& codice)
{
    EditCodice->setText(codice);
    for (QWidget* w : Editor) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->clear();
    }
    for (TGruppoScelte* r : Scelte) r->SetItemIndex(-1);
    for (QCheckBox* c : Interruttori) c->setChecked(false);
}

// With a closed or empty dataset the controls are blanked, so values of an earlier row don't stay
// on screen.
void TCampiCausale::Carica(plat::Dataset& ds)
{
    if (!ds.active() || ds.isEmpty()) {
        Svuota(QString());
        return;
    }
    // A column that the dataset doesn't have reads as empty text instead of raising an error.
    auto testo = [&ds](const QString& c) {
        plat::Field* f = ds.findField(c);
        return f ? f->asString() : QString();
    };
    EditCodice->setText(testo(QStringLiteral("CODICE")));
    for (size_t i = 0; i < DefCampi.size(); ++i) {
        const QString v = testo(DefCampi[i].colonna);
        if (auto* e = qobject_cast<QLineEdit*>(Editor[i])) e->setText(v);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(Editor[i])) m->setPlainText(v);
    }
    for (size_t i = 0; i < DefScelte.size(); ++i) {
        QString v = testo(DefScelte[i].colonna);
        // For an empty MODOCONSSTAT this turns the text into 0, the first code. value(0) gives an
        // empty string if the code list has no entries, where plain indexing would be out of
        // range.
        if (v.isEmpty() && DefScelte[i].vuotoComePrimo) v = DefScelte[i].codici.value(0);
        Scelte[i]->SetCodice(v);
    }
    for (size_t i = 0; i < DefInterruttori.size(); ++i)
        Interruttori[i]->setChecked(testo(DefInterruttori[i].colonna) == QStringLiteral("1"));
}

// Yields fields first, then choices, then switches: 10 + 3 + 5 = 18 pairs for CAUMAG1 and 5 + 2 =
// 7 for CAUORD. It runs to the end even after an invalid number, so the result is usable only if
// errati is still empty. CODICE is not among the pairs.
std::vector<std::pair<QString, QVariant>> TCampiCausale::Valori(QStringList& errati, bool soloPrimo) const
{
    std::vector<std::pair<QString, QVariant>> v;
    for (size_t i = 0; i < DefCampi.size(); ++i) {
        const TDefCampoCausale& d = DefCampi[i];
        if (d.tipo == TDefCampoCausale::Memo) {
            v.emplace_back(d.colonna, TestoONull(qobject_cast<QPlainTextEdit*>(Editor[i])->toPlainText()));
        } else if (d.tipo == TDefCampoCausale::Testo) {
            v.emplace_back(d.colonna, TestoONull(qobject_cast<QLineEdit*>(Editor[i])->text()));
        } else {
            bool valido = true;
            v.emplace_back(d.colonna, InteroONull(qobject_cast<QLineEdit*>(Editor[i])->text(), valido));
            // With soloPrimo a label is added only while errati is empty. If Mov. Q. Presente and
            // Mov. Q. Venduta are both invalid, only the first is listed; without soloPrimo both
            // are. The caller should therefore pass in an empty list.
            if (!valido && !(soloPrimo && !errati.isEmpty())) errati << d.etichetta;
        }
    }
    for (size_t i = 0; i < DefScelte.size(); ++i) {
        const QString c = Scelte[i]->Codice();
        // No choice is stored as NULL, not as an empty string.
        v.emplace_back(DefScelte[i].colonna, c.isEmpty() ? QVariant() : QVariant(c));
    }
    for (size_t i = 0; i < DefInterruttori.size(); ++i)
        v.emplace_back(DefInterruttori[i].colonna,
                       Interruttori[i]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return v;
}

// ------------------------------------------------------------------ frames

TFrameCausaleEdit1::TFrameCausaleEdit1(TCampiCausale* campi, bool conAggiorna, QWidget* parent)
    : TFrameRegistroEdit1(parent, conAggiorna), Campi(campi)
{
    ButtonNuovo->setObjectName(QStringLiteral("ButtonNuovo"));
    ButtonEdit->setObjectName(QStringLiteral("ButtonEdit"));
    ButtonElimina->setObjectName(QStringLiteral("ButtonElimina"));
    // The widget is created without a parent, before this frame's base exists. Moving it under
    // AreaCampi here hands its ownership to the frame.
    campi->setParent(AreaCampi);
    LayoutCampi->addWidget(campi, 0, 0);
}

// Call it once per frame: the connections are lambdas, so a second call would add a second pair
// and load every row twice. The closing mostra fills the fields without waiting for a signal.
void TFrameCausaleEdit1::Inizializza(plat::Dataset* lista)
{
    lista_ = lista;
    connect(lista, &plat::Dataset::afterScroll, this, [this] { mostra(); });
    connect(lista, &plat::Dataset::dataReset, this, [this] { mostra(); });
    mostra();
}

void TFrameCausaleEdit1::mostra()
{
    if (lista_) Campi->Carica(*lista_);
}

TFrameCausaleEdit2::TFrameCausaleEdit2(TCampiCausale* campi, const QString& tabella, bool soloPrimoErrore,
                                       QWidget* parent)
    : TFrameRegistroEdit2(parent), Campi(campi), tabella_(tabella), soloPrimo_(soloPrimoErrore)
{
    campi->setParent(AreaCampi);
    LayoutCampi->addWidget(campi, 0, 0);
}

// The values come from the list's current row, not from a new read of the table. If no list has
// been bound, the controls are left alone.
void TFrameCausaleEdit2::SettaPerEditazione()
{
    if (Lista) Campi->Carica(*Lista);
}

// Nothing is stored if a number is invalid: one warning is shown for each label in errati and the
// result is false. CAUMAG1 asks for the first error only, so one message appears; CAUORD can show
// up to four in a row.
bool TFrameCausaleEdit2::Memorizza(const QString& codice, int modo)
{
    QStringList errati;
    const auto valori = Campi->Valori(errati, soloPrimo_);
    for (const QString& e : errati) avviso(TestoValoreNonValido(e));
    if (!errati.isEmpty()) return false;
    // Parameters carry the names of their columns, giving text such as DESCRIZIONE = :DESCRIZIONE,
    // PERSONA = :PERSONA. Only names from the definitions enter the SQL text; what the user typed
    // travels as parameter values.
    QStringList assegnazioni;
    for (const auto& v : valori) assegnazioni << v.first + QStringLiteral(" = :") + v.first;
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 WHERE CODICE = :CODICE").arg(tabella_, assegnazioni.join(QStringLiteral(", ")));
    return MemorizzaRiga(Contesto->IBDatabase1, Contesto->IBTransaction1, tabella_, sql, valori, codice, modo, Colonne,
                         TransazioneBlocco);
}

TFrameCauMag1Edit1::TFrameCauMag1Edit1(QWidget* parent)
    : TFrameCausaleEdit1(new TCampiCausale(campiCauMag1(), scelteCauMag1(), interruttoriCauMag1(), false), true, parent)
{
    // The field widget is made from the same definition functions as the one on the edit page, so
    // the two pages can't drift apart in columns or order.
    setObjectName(QStringLiteral("FrameCauMag1Edit1"));
}

TFrameCauMag1Edit2::TFrameCauMag1Edit2(QWidget* parent)
    : TFrameCausaleEdit2(new TCampiCausale(campiCauMag1(), scelteCauMag1(), interruttoriCauMag1(), true),
                         QStringLiteral("CAUMAG1"), true, parent)
{
    setObjectName(QStringLiteral("FrameCauMag1Edit2"));
}

TFrameCauOrdEdit1::TFrameCauOrdEdit1(QWidget* parent)
    : TFrameCausaleEdit1(new TCampiCausale(campiCauOrd(), scelteCauOrd(), {}, false), false, parent)
{
    // The empty braces stand for the switches: CAUORD has none, so its right-hand side holds only
    // the two choice groups.
    setObjectName(QStringLiteral("FrameCauOrdEdit1"));
}

TFrameCauOrdEdit2::TFrameCauOrdEdit2(QWidget* parent)
    : TFrameCausaleEdit2(new TCampiCausale(campiCauOrd(), scelteCauOrd(), {}, true), QStringLiteral("CAUORD"), false,
                         parent)
{
    setObjectName(QStringLiteral("FrameCauOrdEdit2"));
}

// ------------------------------------------------------------------ windows

TCausaleForm::TCausaleForm(TDataModuleBase** slotDataModule, QWidget* parent) : TFinestraRegistro(slotDataModule, parent)
{
    TestoInUso = QStringLiteral("Attenzione: la causale corrente è in uso da un'altro utente");
    TestoCodiceInUso = QStringLiteral("Attenzione: il codice inserito è già in uso");
}

// The cast is unchecked, so the slot given to the constructor must hold a TDataModuleWarf.
TDataModuleWarf* TCausaleForm::DM() const { return static_cast<TDataModuleWarf*>(DataModule()); }

// The derived constructors call this last, with Tabella, the situation codes and both frames
// already set, because the frames are used at once and InizializzaRegistro closes the sequence.
void TCausaleForm::Inizializzazione(const QString& titolo, TFrameCausaleEdit1* f1, TFrameCausaleEdit2* f2)
{
    TTabXForm* ctx = Contesto();
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMOMAG.ICO"));
    ImpostaTitolo(titolo);
    FrameEdit1 = f1;
    FrameEdit2 = f2;
    Frame1 = f1;
    Frame2 = f2;
    // Both frames share QueryLista, so the edit page starts from the row selected in the list. The
    // first one is connected before InizializzaRegistro, so rows that change from then on reach
    // its fields.
    f1->Inizializza(&QueryLista);
    f2->Inizializza(ctx, &QueryLista);
    // Labels come from the same definitions as the controls, so a column has one name throughout.
    for (const TDefCampoCausale& d : f2->Campi->DefCampi) Colonne.SettaEtichetta(d.colonna, d.etichetta);
    CodiceProgetto = DM()->CodiceProgetto;
    InizializzaRegistro();
    resize(760, 560);
}

// codice is written only on success. Cancelling returns false without a message, while an empty or
// too long code warns first: AB1 passes, AB12 is refused. The text isn't trimmed, so spaces count
// towards the three characters, and whether the code is already taken isn't checked here.
bool TCausaleForm::ChiediNuovoCodice(QString& codice)
{
    QString c;
    if (!InputQuery(QStringLiteral("Nuova causale"), QStringLiteral("Codice"), c, this)) return false;
    if (c.isEmpty()) {
        avviso(QStringLiteral("Specificare un codice"));
        return false;
    }
    if (c.size() > 3) {
        avviso(QStringLiteral("Specificare un codice di al massimo 3 caratteri"));
        return false;
    }
    codice = c;
    return true;
}

TCauMag1Form::TCauMag1Form(TDataModuleBase** slotDataModule, QWidget* parent) : TCausaleForm(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TCauMag1Form"));
    Tabella = QStringLiteral("CAUMAG1");
    CodiceSituazione = DM()->SitCauMag1Form;
    SituazioneGriglia = DM()->SitGridCauMag1;
    Utilizzi = {{QStringLiteral("MOVMAG"), QStringLiteral("CAUSALE")}};
    // The frames must exist before Inizializzazione, which reads the field definitions through the
    // second one.
    FrameCauMag1Edit1 = new TFrameCauMag1Edit1(this);
    FrameCauMag1Edit2 = new TFrameCauMag1Edit2(this);
    Inizializzazione(QStringLiteral("Causali di movimentazione magazzino 1"), FrameCauMag1Edit1, FrameCauMag1Edit2);
}

// Follows the same sequence as TCauMag1Form, with the table, codes and frames of the order
// causals.
TCauOrdForm::TCauOrdForm(TDataModuleBase** slotDataModule, QWidget* parent) : TCausaleForm(slotDataModule, parent)
{
    setObjectName(QStringLiteral("TCauOrdForm"));
    Tabella = QStringLiteral("CAUORD");
    CodiceSituazione = DM()->SitCauOrdForm;
    SituazioneGriglia = DM()->SitGridCauOrd;
    Utilizzi = {{QStringLiteral("MOVORD"), QStringLiteral("CAUSALE")}};
    FrameCauOrdEdit1 = new TFrameCauOrdEdit1(this);
    FrameCauOrdEdit2 = new TFrameCauOrdEdit2(this);
    Inizializzazione(QStringLiteral("Causali di movimentazione ordini"), FrameCauOrdEdit1, FrameCauOrdEdit2);
}

} // namespace warf
