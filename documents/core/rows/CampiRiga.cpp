/*
 * Runs the entry fields of the current document row, from their validators to what happens when
 * the user leaves one. TGestoreCampiRiga describes the fields to a TSequenzaInvio, which calls
 * back on focus moves and exits; the exit handlers look up prices, sale units and VAT codes and
 * write to the memory table of TRigheDocumento. What differs between editors comes in as optional
 * callbacks of the policy, each tested before it is called. Around this stand helpers for buttons
 * and labels, column formats, phrase and agent lists, the totals grid and saving with messages.
 */
#include "documents/core/rows/CampiRiga.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <vector>

#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/ArticoloRiga.h"
#include "documents/core/rows/RigheDocumento.h"
#include "documents/core/rows/SequenzaInvio.h"
#include "framework/db/ErroreSql.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WidgetTree.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

namespace warf {

namespace {

const QString kMemorizza = QStringLiteral("(Memorizza)");

// Only the exact text "1" is on; an empty setting is off.
bool acceso(const QString& v) { return v == QLatin1String("1"); }

// The text of a display, a label or a read-only line edit.
void mostra(QWidget* w, const QString& testo)
{
    // A null pointer or a widget of another class matches neither cast and is passed over, so
    // callers need not test for a display the editor lacks.
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(testo);
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(testo);
}

// The text with the quote rule of stored texts.
QString sicuro(QString s) { return s.replace(QLatin1Char('\''), QStringLiteral("´")); }

} // namespace

QPushButton* PulsanteRiga(QWidget* parent, const char* nome, const QString& testo, int tag)
{
    auto* b = new QPushButton(testo, parent);
    b->setObjectName(QString::fromLatin1(nome));
    // The tag decides whether AbilitaCampiRiga touches the button: 1 keeps it out, any other value
    // lets it follow the fields.
    b->setProperty(kTagPulsanteRiga, tag);
    return b;
}

QLabel* EtichettaRiga(QWidget* parent, const char* nome, const QString& testo)
{
    auto* l = new QLabel(testo, parent);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QValidator::State TMaiuscolo::validate(QString& input, int&) const
{
    // The line edit takes over the text as the validator changed it, so typed letters turn to
    // capitals and no input is refused.
    input = input.toUpper();
    return Acceptable;
}

TLunghezzaDigitata::TLunghezzaDigitata(plat::DBEdit* campo, int caratteri, bool maiuscolo)
    : QValidator(campo), campo_(campo), prima_(campo->text()), caratteri_(caratteri), maiuscolo_(maiuscolo)
{
    // The validator runs before textChanged is sent, so during a check `prima_` still holds the
    // text from before the keystroke.
    connect(campo, &QLineEdit::textChanged, this, [this](const QString& t) { prima_ = t; });
}

QValidator::State TLunghezzaDigitata::validate(QString& input, int&) const
{
    // The stored text as the field shows it, and what was there before.
    const plat::Field* f = campo_->field();
    // Comes before the capitals, so that a stored text in small letters is shown as it is and not
    // altered by merely loading the row.
    if (input == prima_ || (f && input == f->asString())) return Acceptable;
    if (maiuscolo_) input = input.toUpper();
    // A text already over the limit can be shortened but not extended. With a limit of 20 and 25
    // characters stored, deleting one gives 24, which is accepted because it is shorter than
    // before; typing one gives 26 and is refused.
    return input.size() <= caratteri_ || input.size() < prima_.size() ? Acceptable : Invalid;
}

QString FormatoDecimali(int decimali)
{
    // 2 gives "#,##0.00"; 0 or a negative count gives "#,##0" with no point.
    return QStringLiteral("#,##0") + (decimali > 0 ? QLatin1Char('.') + QString(decimali, QLatin1Char('0')) : QString());
}

// Columns the table does not have are skipped. A null value shows as empty and not as 0, and each
// field keeps its own copy of `formato`, so the text passed in need not outlive the call.
void FormattaColonne(plat::MemTable& righe, std::initializer_list<const char*> colonne, const QString& formato)
{
    for (const char* c : colonne)
        if (plat::Field* f = righe.findField(QString::fromLatin1(c)))
            f->displayText = [formato](const plat::Value& v) {
                return v.isNull() ? QString() : FormattaNumeroFormato(formato, v.asFloat());
            };
}

const QString kScontoOltreCento =
    QStringLiteral("Lo sconto non può superare il 100%: indicare una percentuale fino a 100");

void LimitaSconti(plat::MemTable& righe)
{
    for (const char* c : {"SCONTO", "SCONTO2", "SCONTO3"})
        if (plat::Field* f = righe.findField(QString::fromLatin1(c)))
            f->typedCheck = [](double v) { return v > 100 ? kScontoOltreCento : QString(); };
}

void CaricaFrasiEAgenti(plat::Database& db, plat::Transaction& tr, QPushButton* const (&frasi)[6], QStringList& codici,
                        plat::DBComboBox& agenti, QComboBox& codiciAgenti)
{
    tr.startIfNeeded();
    plat::Statement st(&db, &tr);
    codici.clear();
    st.setSql(QStringLiteral("SELECT CODICE, TITOLO FROM FRASI ORDER BY CODICE"));
    int i = 0;
    // Takes at most the first six phrases by code. `codici` gets one entry for each phrase found,
    // so with four phrases it has four entries and the last two buttons show "...": an index from
    // a button must be checked against its size.
    for (st.execQuery(); !st.eof() && i < 6; st.next(), ++i) {
        codici << st.fieldByName(QStringLiteral("CODICE")).asString();
        frasi[i]->setText(st.fieldByName(QStringLiteral("TITOLO")).asString());
    }
    for (; i < 6; ++i) frasi[i]->setText(QStringLiteral("..."));
    st.close();
    // Both lists open with an empty entry, which stands for no agent, and grow together, so that
    // one index gives the description in `agenti` and the code in `codiciAgenti`. Adding to one
    // alone would shift the agents against their codes.
    QStringList descrizioni{QString()}, codiciAgente{QString()};
    st.setSql(QStringLiteral("SELECT CODICE,DESCRIZIONE FROM AGENTI ORDER BY DESCRIZIONE"));
    for (st.execQuery(); !st.eof(); st.next()) {
        codiciAgente << st.field(0).asString();
        descrizioni << st.field(1).asString();
    }
    st.close();
    // Emptied first, so that a second call replaces the entries and does not add to them.
    agenti.clear();
    codiciAgenti.clear();
    agenti.addItems(descrizioni);
    codiciAgenti.addItems(codiciAgente);
    agenti.setCodes(codiciAgente);
    agenti.refresh();
}

namespace {

// The push buttons of a row frame that follow its fields (every one not
// tagged to stay enabled), in the frame's order, as last found: found again
// only when a widget under the frame may have changed place since (a
// button made, freed or moved, a tag set: plat::widgetTreeVersion), so that
// an editor's every opening does not search the frame's widgets and read
// each button's tag again.
class TPulsantiCampi : public QObject {
public:
    // Gives the one cache of this frame, made at the first request. The new object needs no owner
    // here: its constructor enters it in the register and makes it a child of the frame.
    static TPulsantiCampi& Di(QWidget& frame)
    {
        if (TPulsantiCampi* p = registro().value(&frame)) return *p;
        return *new TPulsantiCampi(frame);
    }
    // Without this, a later frame at the same address would find the entry of a destroyed one.
    ~TPulsantiCampi() override { registro().remove(&frame_); }

    const std::vector<QPointer<QPushButton>>& Pulsanti()
    {
        const quint64 versione = plat::widgetTreeVersion(frame_);
        // Version 0 is taken as unknown and searches again each time. Otherwise an unchanged
        // version returns the list as it stands.
        if (versione == 0 || versione != versione_) {
            pulsanti_.clear();
            // The search reaches nested widgets too. A button without the tag property reads as 0
            // and is therefore included.
            for (QPushButton* b : frame_.findChildren<QPushButton*>())
                if (b->property(kTagPulsanteRiga).toInt() != 1) pulsanti_.emplace_back(b);
            versione_ = versione;
        }
        return pulsanti_;
    }

private:
    explicit TPulsantiCampi(QWidget& frame) : QObject(&frame), frame_(frame) { registro().insert(&frame, this); }
    static QHash<const QWidget*, TPulsantiCampi*>& registro()
    {
        static QHash<const QWidget*, TPulsantiCampi*> r;
        return r;
    }
    QWidget& frame_;
    // Guarded pointers turn null when a button is destroyed, so the list can outlive its buttons;
    // whoever walks it has to test each entry.
    std::vector<QPointer<QPushButton>> pulsanti_;
    quint64 versione_ = 0;
};

} // namespace

void AbilitaCampiRiga(QWidget& frame, const QList<QWidget*>& campi, bool abilita)
{
    // A button tagged 1 follows `abilita` only when `campi` names it. The entries of `campi` must
    // not be null.
    for (QWidget* w : campi) w->setEnabled(abilita);
    for (const QPointer<QPushButton>& b : TPulsantiCampi::Di(frame).Pulsanti())
        if (b) b->setEnabled(abilita);
}

QLayout* CreaTotaliRiga(QWidget& frame, TNomiTitoli nomi, TTotaliRiga& totali)
{
    // The position here is the index in Titolo and Valore, and the methods of TTotaliRiga use
    // those numbers directly: 1 is the total with VAT, 2 the document total, 3 the quantity, 4 the
    // serials. Moving an entry would put values beside the wrong captions.
    const struct {
        const char* valore;
        const char* didascalia;
    } voci[5] = {
        {"LabelTotImp", "Tot. Imp.:"},
        {"LabelTotIvato", "Tot. Ivato:"},
        {"LabelTotDoc", "Tot. Doc.:"},
        {"LabelQtaTot", "Quantità totale doc.:"},
        {"LabelSerTot", "Totale seriali:"},
    };
    auto* griglia = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        const QString valore = QString::fromLatin1(voci[i].valore);
        auto* t = new QLabel(QString::fromUtf8(voci[i].didascalia), &frame);
        // The caption of "LabelTotImp" is named "StaticTotImp" in the first style, with the five
        // letters of "Label" cut off, and "LabelTotImpTitolo" in the other.
        t->setObjectName(nomi == TNomiTitoli::Static ? QStringLiteral("Static") + valore.mid(5)
                                                     : valore + QStringLiteral("Titolo"));
        auto* v = new QLabel(&frame);
        v->setObjectName(valore);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Wide enough for a total and for "(Memorizza)": the controls
        // beside the totals stay put while the rows are typed.
        const QFontMetrics fm(v->font());
        v->setMinimumWidth(std::max(fm.horizontalAdvance(QStringLiteral("(Memorizza)")),
                                    fm.horizontalAdvance(QStringLiteral("99.999.999,99"))) + 4);
        griglia->addWidget(t, i, 0);
        griglia->addWidget(v, i, 1);
        totali.Titolo[i] = t;
        totali.Valore[i] = v;
    }
    // The labels belong to the frame, but the grid has no parent yet: the caller has to place it
    // in a layout.
    return griglia;
}

void TTotaliRiga::SegnaDaMemorizzare() const
{
    // Starts at 1, so "Tot. Imp." keeps its value; the other four wait for the next save.
    for (int i = 1; i < 5; ++i) Valore[i]->setText(kMemorizza);
}

void TTotaliRiga::Svuota() const
{
    for (QLabel* v : Valore) v->clear();
}

QString TestoTotaleRighe(double valore)
{
    QString t = plat::floatToStr(valore);
    // Ordinary values leave here with the general form, as do infinity and not-a-number, which
    // have no digits to write out.
    if (!std::isfinite(valore) || !t.contains(QLatin1Char('E'))) return t;
    // Past 15 digits the general form turns to an exponent: the digits the
    // value holds are written out instead.
    t = QString::number(valore, 'f', 4);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t.replace(QLatin1Char('.'), plat::formatSettings().decimalSeparator);
}

void TTotaliRiga::MostraMemorizzati(const TTotaliRighe& totali, const std::function<QString(double)>& importo,
                                    int decimaliQuantita) const
{
    // Entry 0 is left alone, as in SegnaDaMemorizzare, so the caller has to fill "Tot. Imp."
    // itself.
    Valore[1]->setText(importo(totali.Totali.TotaleIvato));
    Valore[2]->setText(importo(totali.Totali.TotaleDocumento));
    Valore[3]->setText(TestoTotaleRighe(Arrotonda(decimaliQuantita, totali.Totali.Quantita)));
    Valore[4]->setText(QString::number(totali.Seriali));
}

bool MemorizzaRigheConMessaggi(TRigheDocumento& righe, const QString& id, QWidget* genitore)
{
    TEsitoMemorizza e;
    try {
        e = righe.Memorizza(id);
    } catch (...) {
        // An exception is turned into an error text, so that it reaches the user through the same
        // dialog as an error Memorizza reports.
        e.Errore = plat::exceptionText(std::current_exception());
    }
    // The warning is looked at first: when both texts are set, only the warning is shown. Either
    // one makes the result false.
    if (!e.Avviso.isEmpty()) {
        plat::messageDlg(e.Avviso, plat::MsgType::Warning, plat::mbOK, 0, genitore);
        return false;
    }
    if (!e.Errore.isEmpty()) {
        plat::messageDlg(TestoErrore(QStringLiteral("Errore interno durante il salvataggio del testo"), e.Errore),
                         plat::MsgType::Error, plat::mbOK, 0, genitore);
        return false;
    }
    return true;
}

void ImpostaCodiceArticolo(QLineEdit& codice, QLineEdit& estensione,
                           const std::function<QString(const QString&, bool)>& tabX)
{
    // The code may have 30 characters only when "TipoLavorazioni" is "1" and "TipoArtDistLav" is
    // "A"; any other combination limits it to 20.
    const bool lungo = acceso(tabX(QStringLiteral("TipoLavorazioni"), false)) &&
                       tabX(QStringLiteral("TipoArtDistLav"), false) == QLatin1String("A");
    codice.setMaxLength(lungo ? 30 : 20);
    if (acceso(tabX(QStringLiteral("ArticoloMaiuscoloTestoDoc"), false))) {
        // Each validator belongs to its own edit and is freed with it. With the setting off, a
        // validator already in place stays.
        codice.setValidator(new TMaiuscolo(&codice));
        estensione.setValidator(new TMaiuscolo(&estensione));
    }
}

TCampiRiga CampiRigaPerNome(QWidget& frame, bool codice2)
{
    // The widget class comes from the type of the field in TCampiRiga, so a control must match in
    // both class and name. One that is not found leaves its pointer null, and the handler then
    // works without it.
    auto cerca = [&frame]<typename T>(T*& campo, const char* nome) {
        campo = frame.findChild<T*>(QString::fromLatin1(nome));
    };
    TCampiRiga c;
    cerca(c.Codice, "EditCodiceArticolo");
    cerca(c.Estensione, "EditEstCod");
    cerca(c.Descrizione, "EditDescrizione");
    cerca(c.UDM, "EditUDM");
    cerca(c.Quantita, "EditQuantita");
    cerca(c.Prezzo, "EditPrezzo");
    cerca(c.Sconto1, "EditSconto1");
    cerca(c.Sconto2, "EditSconto2");
    cerca(c.Sconto3, "EditSconto3");
    cerca(c.Importo, "EditImporto");
    cerca(c.CodIva, "EditCodIVA");
    cerca(c.DataConsegna, "EditDataConsegna");
    cerca(c.PercProvvigione, "EditPercProvvigione");
    cerca(c.Agente, "ComboAgente");
    cerca(c.CodiceAgente, "EditAgente");
    cerca(c.Note, "MemoNote");
    cerca(c.DataDocumento, "EditDataDoc");
    cerca(c.ButtonCodice, "ButtonCodiceArticolo");
    cerca(c.StaticAliquota, "StaticAliquota");
    cerca(c.StaticDescrCodIVA, "StaticDescrCodIVA");
    cerca(c.StaticProvvigione, "StaticProvvigione");
    if (codice2) {
        cerca(c.Codice2, "EditCodiceArticoloCliFor");
        cerca(c.ButtonCodice2, "ButtonCodiceArticoloCliFor");
        // The second code joins the entry sequence only when it was asked for and found.
        c.Codice2InSequenza = c.Codice2 != nullptr;
    }
    return c;
}

// ---------------------------------------------------------------- the handler of the fields

TGestoreCampiRiga::TGestoreCampiRiga(QWidget& frame, TRigheDocumento& righe, TDataModuleLert& modulo,
                                     const TCampiRiga& campi, TListeInvio liste, TPoliticaCampiRiga politica)
    : QObject(&frame), frame_(frame), righe_(righe), modulo_(modulo), campi_(campi), decodifica_(liste.Decodifica),
      pol_(std::move(politica))
{
    // Made first, because the rest of the constructor registers the fields and callbacks on it.
    sequenza_ = std::make_unique<TSequenzaInvio>(frame, liste);
    TSequenzaInvio& q = *sequenza_;
    // The fields in entry order: the control, the name the sequence knows
    // it by, its column, the fixed next control when the company's sequence
    // names none, and whether a failed link goes back to the code and kits
    // are looked for.
    struct Voce {
        QWidget* campo;
        const char* nome;
        QString colonna;
        QWidget* prossimo;
        bool articolo;
    };
    const QString colonnaQuantita = righe.Impostazioni().ColonnaQuantita;
    // After the VAT code comes the delivery date in editors that have one, otherwise the agent.
    QWidget* dopoCodIva = campi.DataConsegna ? static_cast<QWidget*>(campi.DataConsegna) : campi.Agente;
    const Voce voci[] = {
        {campi.Codice, nullptr, "CODICEARTICOLO", campi.Estensione, true},
        {campi.Estensione, nullptr, "ESTENSIONECODICE", campi.Descrizione, true},
        {campi.Codice2InSequenza ? campi.Codice2 : nullptr, nullptr, "CODICEARTICOLOCLIFOR", campi.Descrizione, false},
        {campi.Descrizione, nullptr, "DESCRIZIONE", campi.UDM, false},
        {campi.UDM, nullptr, "UDM", campi.Quantita, false},
        {campi.Quantita, nullptr, colonnaQuantita, campi.Prezzo, false},
        {campi.Prezzo, nullptr, "PREZZOUNITARIO", campi.Sconto1, false},
        {campi.Sconto1, nullptr, "SCONTO", campi.Sconto2, false},
        {campi.Sconto2, nullptr, "SCONTO2", campi.Sconto3, false},
        {campi.Sconto3, nullptr, "SCONTO3", campi.Importo, false},
        {campi.Importo, nullptr, "IMPORTO", campi.CodIva, false},
        {campi.CodIva, nullptr, "CODIVA", dopoCodIva, false},
        {campi.DataConsegna, nullptr, "DATACONSEGNA", campi.Agente, false},
        {campi.Agente, "EditAgente", "AGENTE", campi.PercProvvigione, false},
        {campi.PercProvvigione, nullptr, "PERCPROVVIGIONE", campi.Note, false},
    };
    for (const Voce& v : voci) {
        // Fields the editor lacks are not registered, so each control the sequence hands back in
        // Uscita is non-null.
        if (!v.campo) continue;
        TCampoInvio c;
        c.Campo = v.campo;
        // The agent goes by the fixed name "EditAgente", whatever its combo is called; the others
        // go by their object names.
        c.Nome = v.nome ? QString::fromLatin1(v.nome) : v.campo->objectName();
        c.Colonna = v.colonna;
        c.Prossimo = v.prossimo;
        c.RifocalizzaCodice = c.Distinta = v.articolo;
        c.Primo = v.campo == campi.Codice;
        q.Aggiungi(c);
    }
    q.Sospesa = [this] { return pol_.Sospesa && pol_.Sospesa(); };
    // `liste` is copied into the callback, because the constructor's parameter is gone by the time
    // the focus moves.
    q.MuoviFocus = [this, liste](const QString& nome) {
        return modulo_.ImpostaFocus(frame_, nome, false, liste.Origini, liste.Destinazioni);
    };
    // Without a callback to link the article, the answer is false, the same as a failed link.
    q.DecodificaArticolo = [this] { return pol_.AgganciaArticolo ? pol_.AgganciaArticolo() : false; };
    q.FocusCodice = [this] {
        if (pol_.FocusCodice) pol_.FocusCodice();
    };
    q.NuovaRiga = [this] {
        if (pol_.NuovaRiga) pol_.NuovaRiga();
    };
    q.Uscita = [this](const TCampoInvio& c, const QString& ingresso) {
        // The field is recognised by comparing pointers; a field the editor lacks is null in
        // `campi_` and so matches no exit. Fields without a branch, such as the description or the
        // unit, do nothing more on exit.
        plat::runGuarded([&] {
            if (c.Campo == campi_.Codice) {
                if (pol_.UscitaCodice) pol_.UscitaCodice();
            } else if (c.Campo == campi_.Estensione)
                UscitaEstensione();
            else if (c.Campo == campi_.Quantita)
                UscitaQuantita();
            else if (c.Campo == campi_.Prezzo || c.Campo == campi_.Sconto1 || c.Campo == campi_.Sconto2 ||
                     c.Campo == campi_.Sconto3)
                UscitaPrezzoSconto(c.Colonna, ingresso);
            else if (c.Campo == campi_.Importo) {
                if (pol_.CalcolaImporto) pol_.CalcolaImporto();
            } else if (c.Campo == campi_.CodIva)
                UscitaCodIva(ingresso);
        }, &frame_);
    };

    // The VAT code is decoded 400 ms after its last change; the commission
    // display follows the percentage and the amount.
    timerCodIva_ = new TRitardoDecodifica(plat::guarded([this] { DecodificaCodIva(); }, &frame_), this);
    // Wraps a method of the handler so that it runs under runGuarded, with the frame as the parent
    // passed along.
    auto protetto = [this](void (TGestoreCampiRiga::*passo)()) {
        return [this, passo] { plat::runGuarded([&] { (this->*passo)(); }, &frame_); };
    };
    if (campi.CodIva) connect(campi.CodIva, &QLineEdit::textChanged, this, protetto(&TGestoreCampiRiga::CambioCodIva));
    for (QLineEdit* e : {static_cast<QLineEdit*>(campi.PercProvvigione), static_cast<QLineEdit*>(campi.Importo)})
        if (e) connect(e, &QLineEdit::textChanged, this, protetto(&TGestoreCampiRiga::CambioProvvigione));
    // Only one of the two controls is connected, the code box when there is one, so that one
    // change of agent does not run CambioAgente twice.
    if (campi.CodiceAgente)
        connect(campi.CodiceAgente, &QLineEdit::textChanged, this, protetto(&TGestoreCampiRiga::CambioAgente));
    else if (campi.Agente)
        connect(campi.Agente, &QComboBox::currentIndexChanged, this, protetto(&TGestoreCampiRiga::CambioAgente));
}

TGestoreCampiRiga::~TGestoreCampiRiga() = default;

bool ArticoloModificabileDopoCambio(const QString& testoCodice, bool inInserimento, bool inModifica,
                                    const QString& codiceMemorizzato, bool codiceLiberato)
{
    // An emptied box and a new row stay open for typing. A row that is merely being browsed falls
    // through to the last test and is locked.
    if (testoCodice.isEmpty() || inInserimento) return true;
    // A row being edited takes a new code when it had none stored, or when
    // its code was freed (F4): the freed row must not lock at the first
    // character of its new code.
    return inModifica && (codiceMemorizzato.isEmpty() || codiceLiberato);
}

// Has to be called for CambioCodiceArticolo to know the stored code, and once only: each call adds
// another set of connections. The direct call at the end covers the row that is current already.
void TGestoreCampiRiga::SeguiCodiceMemorizzato()
{
    plat::MemTable& t = righe_.TableTesto;
    connect(&t, &plat::Dataset::rowChanged, this, [this] { ricordaCodiceMemorizzato(); });
    connect(&t, &plat::Dataset::dataReset, this, [this] { ricordaCodiceMemorizzato(); });
    connect(&t, &plat::Dataset::afterScroll, this, [this] { ricordaCodiceMemorizzato(); });
    ricordaCodiceMemorizzato();
}

void TGestoreCampiRiga::ricordaCodiceMemorizzato()
{
    plat::MemTable& t = righe_.TableTesto;
    // While the row is being edited, the code from before the edit is kept. Reading it now would
    // take the half-typed code for a stored one and lock the field.
    if (t.isEditing()) return;
    const plat::Field* f = t.isEmpty() ? nullptr : t.findField(QStringLiteral("CODICEARTICOLO"));
    codiceMemorizzato_ = f && !f->isNull() ? f->asString() : QString();
}

void TGestoreCampiRiga::CambioCodiceArticolo(TArticoloRiga& articolo, bool codiceLiberato)
{
    // A negative value means not read yet. The setting is read at the first change and kept as 0
    // or 1, so a later change of it has no effect on this handler.
    if (senzaBlocco_ < 0) senzaBlocco_ = pol_.TabX && acceso(pol_.TabX(QStringLiteral("DisFreezeCodTestoDoc"), true)) ? 1 : 0;
    if (senzaBlocco_ == 1) return;
    const plat::MemTable& t = righe_.TableTesto;
    articolo.AbilitaEditazioneArticolo(ArticoloModificabileDopoCambio(campi_.Codice->text(),
                                                                      t.state() == plat::Dataset::Insert,
                                                                      t.state() == plat::Dataset::Edit,
                                                                      codiceMemorizzato_, codiceLiberato));
}

double TGestoreCampiRiga::OttieniPrezzoRiga()
{
    plat::MemTable& t = righe_.TableTesto;
    const QString codice = campi_.Codice->text();
    // A table that is empty but in editing goes on, since its first row is just being entered.
    if (codice.isEmpty() || !modulo_.ModuloMagazzino || (t.isEmpty() && !t.isEditing())) return 0;
    TArticolo a;
    a.Codice = codice;
    a.Estensione = campi_.Estensione->text();
    // A failed band call leaves the price at 0: nothing is written.
    righe_.PrezzoDellaRiga(*modulo_.ModuloMagazzino, pol_.CodiceCliente ? pol_.CodiceCliente() : QString(),
                           campi_.DataDocumento ? campi_.DataDocumento->text() : QString(), valore(colonnaQuantita()),
                           valore("AGENTE"), a);
    double prezzo = 0;
    plat::strToFloat(valore("PREZZOUNITARIO"), prezzo);
    // The found price fills only a row that has none: with 12.50 on the row and 10 found, the row
    // keeps its price and discounts. The tiny thresholds stand in for a comparison with zero.
    if (a.PrezzoVendita > 0.0000001 && prezzo < 0.0000001) {
        if (!t.isEditing()) t.edit();
        t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(a.PrezzoVendita);
        t.fieldByName(QStringLiteral("SCONTO")).setValue(a.Sconto1);
        t.fieldByName(QStringLiteral("SCONTO2")).setValue(a.Sconto2);
        t.fieldByName(QStringLiteral("SCONTO3")).setValue(a.Sconto3);
    }
    if (pol_.CalcolaImporto) pol_.CalcolaImporto();
    // The price found is returned even when the row kept its own.
    return a.PrezzoVendita;
}

QString TGestoreCampiRiga::valore(const char* colonna) const { return valore(QString::fromLatin1(colonna)); }

QString TGestoreCampiRiga::valore(const QString& colonna) const
{
    // A column the table does not have, a null and an empty text all read as empty.
    const plat::Field* f = righe_.TableTesto.findField(colonna);
    return f && !f->isNull() ? f->asString() : QString();
}

const QString& TGestoreCampiRiga::colonnaQuantita() const { return righe_.Impostazioni().ColonnaQuantita; }

QLineEdit* TGestoreCampiRiga::campoDi(const QString& colonna) const
{
    if (colonna == QLatin1String("PREZZOUNITARIO")) return campi_.Prezzo;
    if (colonna == QLatin1String("SCONTO")) return campi_.Sconto1;
    if (colonna == QLatin1String("SCONTO2")) return campi_.Sconto2;
    // Any other name ends here too, so callers must pass one of the four price and discount
    // columns.
    return campi_.Sconto3;
}

// The callbacks hold `this`, so the article object must not call them once the handler is
// destroyed.
void TGestoreCampiRiga::CollegaArticolo(TArticoloRiga& a)
{
    a.DataDocumento = [this] { return campi_.DataDocumento ? campi_.DataDocumento->text() : QString(); };
    a.CampiArticoloBloccati = [this] { return campi_.Codice->readOnlySetting(); };
    a.EstensioneModificabile = [this] {
        const plat::Field* f = righe_.TableTesto.findField(QStringLiteral("ESTENSIONECODICE"));
        // Both the control and the table column have to allow changes; either one alone locks the
        // extension.
        return !campi_.Estensione->readOnlySetting() && !(f && f->readOnly);
    };
    a.TestoCodice = [this] { return campi_.Codice->text(); };
    a.CalcolaImporto = [this] {
        if (pol_.CalcolaImporto) pol_.CalcolaImporto();
    };
    a.FocusCodice = [this] {
        if (pol_.FocusCodice) pol_.FocusCodice();
    };
    a.FocusQuantita = [this] {
        if (campi_.Quantita->isVisible() && campi_.Quantita->isEnabled()) campi_.Quantita->setFocus();
    };
    a.MostraCampiArticolo = [this](bool abilita) {
        QList<plat::DBEdit*> codici{campi_.Codice, campi_.Estensione};
        // isVisibleTo asks whether the second code would show with the frame, so it is also right
        // while the frame itself is still hidden.
        if (campi_.Codice2 && campi_.Codice2->isVisibleTo(&frame_)) codici << campi_.Codice2;
        for (plat::DBEdit* e : codici) {
            // A locked code is read-only, is skipped by the focus and takes the window's colour;
            // unlocking has to restore all three.
            e->setReadOnly(!abilita);
            e->setFocusPolicy(abilita ? Qt::StrongFocus : Qt::NoFocus);
            e->setBackgroundRole(abilita ? QPalette::Base : QPalette::Window);
        }
        // Without the ampersand the button has no keyboard shortcut while the codes are locked.
        if (campi_.ButtonCodice)
            campi_.ButtonCodice->setText(abilita ? QStringLiteral("&Codice Articolo") : QStringLiteral("Codice Articolo"));
        if (campi_.ButtonCodice2)
            campi_.ButtonCodice2->setText(abilita ? QStringLiteral("C&odice Articolo 2") : QStringLiteral("Codice Articolo 2"));
    };
}

void TGestoreCampiRiga::UscitaEstensione()
{
    if (decodifica_.contains(QStringLiteral("ESTENSIONECODICE"))) return;
    // A missing callback counts as a failed link, so the focus goes back to the code in both
    // cases.
    const bool ok = pol_.AgganciaArticolo && pol_.AgganciaArticolo();
    if (!ok && pol_.FocusCodice) pol_.FocusCodice();
}

void TGestoreCampiRiga::UscitaQuantita()
{
    plat::MemTable& t = righe_.TableTesto;
    if (t.isEmpty()) return;
    const QString codice = campi_.Codice->text(), estensione = campi_.Estensione->text();
    const QString quantita = campi_.Quantita->text();
    const int decimali = pol_.Decimali ? pol_.Decimali() : 2;
    // All but "F" counts as a customer here, also when there is no callback to ask.
    // UscitaPrezzoSconto is stricter and wants an explicit "C".
    const bool cliente = !pol_.TipoCliFor || pol_.TipoCliFor() != QLatin1String("F");
    const QString& colonna = colonnaQuantita();
    // Governs the price proposal, the gift and the article chain together: none of them runs for a
    // supplier or when the decoding list names the quantity column.
    const bool proposta = cliente && !decodifica_.contains(colonna);
    TArticolo a;
    if (proposta && !codice.isEmpty() && modulo_.ModuloMagazzino) {
        a.Codice = codice;
        a.Estensione = estensione;
        righe_.PrezzoDellaRiga(*modulo_.ModuloMagazzino, pol_.CodiceCliente ? pol_.CodiceCliente() : QString(),
                               campi_.DataDocumento ? campi_.DataDocumento->text() : QString(), valore(colonna),
                               valore("AGENTE"), a);
        double prezzo = 0;
        plat::strToFloat(valore("PREZZOUNITARIO"), prezzo);
        // The question comes up only when PropostaDaChiedere finds reason for it in the two
        // prices. Yes replaces the price and the three discounts together; any other answer leaves
        // the row as it is.
        if (PropostaDaChiedere(a.PrezzoVendita, prezzo) &&
            plat::messageDlg(TestoPropostaPrezzo(valore("CODICEARTICOLO"), valore("ESTENSIONECODICE"), a.PrezzoVendita,
                                                 a.Sconto1, a.Sconto2, a.Sconto3, valore(colonna), decimali),
                             plat::MsgType::Warning, plat::mbYesNo, 0, &frame_) == plat::mrYes) {
            if (!t.isEditing()) t.edit();
            t.fieldByName(QStringLiteral("PREZZOUNITARIO")).setValue(a.PrezzoVendita);
            t.fieldByName(QStringLiteral("SCONTO")).setValue(a.Sconto1);
            t.fieldByName(QStringLiteral("SCONTO2")).setValue(a.Sconto2);
            t.fieldByName(QStringLiteral("SCONTO3")).setValue(a.Sconto3);
        }
    }
    // The check of the sale unit does not depend on `proposta`, so it runs for suppliers too.
    if (!quantita.isEmpty() && !codice.isEmpty()) {
        plat::Transaction& tr = *righe_.Transazione();
        tr.startIfNeeded();
        // The shared pointer keeps the prepared statement alive while it is used here.
        const std::shared_ptr<plat::Statement> unitaVendita = righe_.IstruzionePreparata(QStringLiteral("UnitaVendita"));
        plat::Statement& st = *unitaVendita;
        // The typed code goes through the same quote rule as stored texts; with a plain apostrophe
        // it would not match the code in the archive.
        ImpostaIstruzione(st,
                          QStringLiteral("SELECT UNITADIVENDITA FROM ANAMAG WHERE CODICE = :CODICE AND "
                                         "COALESCE(ESTENSIONE, '') = :ESTENSIONE"),
                          {{QStringLiteral("CODICE"), sicuro(codice)}, {QStringLiteral("ESTENSIONE"), sicuro(estensione)}});
        st.execQuery();
        // An unknown article and one without a sale unit both pass 0 to AvvisoUnitaVendita.
        const double unita = st.eof() || st.field(0).isNull() ? 0.0 : st.field(0).asFloat();
        // Closed before the message, so that no result stays open while the user reads it.
        st.close();
        const QString avviso = AvvisoUnitaVendita(quantita, unita);
        if (!avviso.isEmpty()) plat::messageDlg(avviso, plat::MsgType::Warning, plat::mbOK, 0, &frame_);
    }
    if (proposta && a.OmaSoglia > 0 && pol_.Omaggio) pol_.Omaggio(a);
    // The article chain runs again when the quantity changed.
    const bool catene = !pol_.TabX || pol_.TabX(QStringLiteral("CateneLight"), false) != QLatin1String("1");
    if (proposta && quantita != sequenza_->ValoreInIngresso(colonna) && catene) {
        // Remembers the quantity just handled, so that leaving the field again without a change
        // does not run the chain twice.
        sequenza_->RicordaValore(colonna, quantita);
        if (pol_.Catena && !codice.isEmpty()) pol_.Catena(a);
    }
    // Comes last, because the proposal, the gift and the chain may each have changed what the
    // amount is made of.
    if (pol_.CalcolaImporto) pol_.CalcolaImporto();
}

void TGestoreCampiRiga::UscitaPrezzoSconto(const QString& colonna, const QString& ingresso)
{
    QLineEdit* e = campoDi(colonna);
    const int d = pol_.Decimali ? pol_.Decimali() : 2;
    if (e && ValoreUscita(e->text(), d) != ValoreUscita(ingresso, d)) {
        // The next exit is compared with this value, so one change forces the commission once.
        sequenza_->RicordaValore(colonna, e->text());
        const bool forza = pol_.TabX && acceso(pol_.TabX(QStringLiteral("ForzaProvvigione"), false));
        const bool cliente = pol_.TipoCliFor && pol_.TipoCliFor() == QLatin1String("C");
        if (forza && cliente && pol_.ForzaProvvigione) pol_.ForzaProvvigione();
    }
    // Runs also when the value did not change.
    if (pol_.CalcolaImporto) pol_.CalcolaImporto();
}

void TGestoreCampiRiga::UscitaCodIva(const QString& ingresso)
{
    // With the same code the totals on display still hold.
    if (campi_.CodIva->text() == ingresso) return;
    sequenza_->RicordaValore(QStringLiteral("CODIVA"), campi_.CodIva->text());
    // These two totals depend on the VAT rate, so they show "(Memorizza)" until the rows are
    // saved. Either label may be missing.
    for (QLabel* l : {campi_.LabelTotIvato, campi_.LabelTotDoc})
        if (l) l->setText(kMemorizza);
}

void TGestoreCampiRiga::CambioCodIva()
{
    // Also while rows load or a row is added: the labels never show the
    // rate of a row that is no longer the current one, and the decoding
    // runs once, for the row current when the changes end.
    for (QWidget* w : {campi_.StaticAliquota, campi_.StaticDescrCodIVA}) mostra(w, QString());
    timerCodIva_->Riavvia();
}

void TGestoreCampiRiga::DecodificaCodIva()
{
    const plat::MemTable& t = righe_.TableTesto;
    // The code the box shows: a typed one enters the record only as the box
    // is left, which may come after the delay.
    const QString codice = t.isEmpty() ? QString() : campi_.CodIva ? campi_.CodIva->text() : valore("CODIVA");
    bool numero = false;
    const int v = codice.trimmed().toInt(&numero);
    // A code that is not a whole number is not looked up, and the displays stay blank as
    // CambioCodIva left them; "081" is searched as 81. A code missing from the table leaves them
    // blank too.
    if (!numero || !campi_.StaticAliquota || !campi_.StaticDescrCodIVA) return;
    plat::Transaction& tr = *righe_.Transazione();
    tr.startIfNeeded();
    plat::Statement st(righe_.Database(), &tr);
    ImpostaIstruzione(st, QStringLiteral("SELECT ALIQUOTA,DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), v}});
    st.execQuery();
    if (!st.eof()) {
        mostra(campi_.StaticAliquota, st.field(0).asString());
        mostra(campi_.StaticDescrCodIVA, st.field(1).asString());
    }
    st.close();
}

void TGestoreCampiRiga::CambioAgente()
{
    // While rows load, the agent changes without the user, and the stored percentage must not be
    // replaced.
    if (pol_.Caricamento && pol_.Caricamento()) return;
    plat::MemTable& t = righe_.TableTesto;
    if (!t.isEditing() || !(pol_.AgentiInRighe && pol_.AgentiInRighe())) return;
    const QString perc = valore("PERCPROVVIGIONE");
    // A percentage already on the row is kept; only an empty one or "0" takes the agent's.
    if (!perc.isEmpty() && perc != QLatin1String("0")) return;
    const QString agente = valore("AGENTE");
    plat::Transaction& tr = *righe_.Transazione();
    tr.startIfNeeded();
    plat::Statement st(righe_.Database(), &tr);
    // No agent needs its own statement, because in SQL a comparison with = does not match a null
    // code.
    if (agente.isEmpty())
        st.setSql(QStringLiteral("SELECT PROVVIGIONE FROM AGENTI WHERE CODICE IS NULL"));
    else
        ImpostaIstruzione(st, QStringLiteral("SELECT PROVVIGIONE FROM AGENTI WHERE CODICE = :CODICE"),
                          {{QStringLiteral("CODICE"), agente}});
    st.execQuery();
    if (!st.eof()) t.fieldByName(QStringLiteral("PERCPROVVIGIONE")).setValue(st.field(0).v);
    st.close();
}

void TGestoreCampiRiga::CambioProvvigione()
{
    if (!campi_.StaticProvvigione || !campi_.PercProvvigione || !campi_.Importo) return;
    // Cleared before the checks, so that an empty or unreadable number leaves the display blank
    // and not with an old amount.
    mostra(campi_.StaticProvvigione, QString());
    double importo = 0, perc = 0;
    if (campi_.PercProvvigione->text().isEmpty()) return;
    // The thousands points are taken out of a copy of the text, the box keeps them. With
    // "1.250,00" and 5 the display gets 1250 / 100 * 5, that is 62.50.
    if (!plat::strToFloat(campi_.Importo->text().remove(QLatin1Char('.')), importo) ||
        !plat::strToFloat(campi_.PercProvvigione->text(), perc))
        return;
    mostra(campi_.StaticProvvigione, FormattaNumeroFormato(QStringLiteral("#,##0.00"), importo / 100.0 * perc));
}

void TGestoreCampiRiga::UscitaColonnaGriglia(const QString& colonna)
{
    if ((pol_.SolaLettura && pol_.SolaLettura()) || righe_.TableTesto.isEmpty()) return;
    // The link comes before the quantity step, so that the price lookup there works on the article
    // already linked.
    if (TSequenzaInvio::UscitaCollega(decodifica_, colonna) && pol_.AgganciaArticolo) pol_.AgganciaArticolo();
    if (colonna == colonnaQuantita())
        UscitaQuantita();
    else if (colonna == QLatin1String("PREZZOUNITARIO") || colonna == QLatin1String("SCONTO") ||
             colonna == QLatin1String("SCONTO2") || colonna == QLatin1String("SCONTO3") ||
             colonna == QLatin1String("IMPORTO")) {
        // In the grid, a change of price or discount only recalculates the amount; the commission
        // step of UscitaPrezzoSconto belongs to the entry fields.
        if (pol_.CalcolaImporto) pol_.CalcolaImporto();
    }
}

} // namespace warf
