/*
 * Supplies the working parts of a document's header page: its controls and grid, the lookups
 * behind the code boxes, the date and number checks and the store. Controls are made first, then
 * placed between apriGriglia and chiudiGriglia. QueryAux1 reads types, lines and identities, while
 * QueryAux2 with Transazione2 decodes payments and parties and checks numbers; both are shared, so
 * a result must be copied out before another method uses the same query. The flag inUscita_ ties
 * together the methods that change the party's code, so that moving the focus from code does not
 * hook the party up twice. Edits stay in the boxes until memorizzaTestata writes them in one
 * confirmed scope.
 */
#include "documents/core/editor/FrameTestataDocumento.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <memory>

#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/editor/RicercheTestata.h"
#include "documents/core/editor/TestataNuova.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/lista/PaginaLista.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/core/tipidoc/TipiDocForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/ui/register/ApriFinestre.h"
#include "framework/ui/register/Registro.h"
#include "framework/util/CodiceIntero.h"
#include "framework/util/Testo.h"
#include "platform/format/Format.h"
#include "platform/ui/HandlerGuard.h"

namespace warf {

namespace {

// Hands the events of one box to a function of the page: true consumes them.
class FiltroCasella : public QObject {
public:
    // The box is the parent, so the filter dies with it at the latest; the object name is what
    // staccaCaselle searches for to remove it earlier.
    FiltroCasella(QObject* box, std::function<bool(QEvent*)> f) : QObject(box), f_(std::move(f))
    {
        setObjectName(nome());
        box->installEventFilter(this);
    }
    static QString nome() { return QStringLiteral("FiltroCasella"); }
    bool eventFilter(QObject* o, QEvent* e) override { return o == parent() && f_(e); }

private:
    std::function<bool(QEvent*)> f_;
};

} // namespace

// ---------------------------------------------------------------- the page

TFrameTestataDocumento::TFrameTestataDocumento(QWidget* parent) : plat::Frame(parent) {}

// The order matters: filters and timer can call back into the page, so they are silenced before
// the queries close, and the queries close before the transaction they read in is ended.
TFrameTestataDocumento::~TFrameTestataDocumento()
{
    // The boxes outlive the page's own members: their filters go first.
    staccaCaselle();
    TimerCodiceCliente.stop();
    QueryAux1.close();
    QueryAux2.close();
    Transazione2.forceEnd();
}

void TFrameTestataDocumento::SettaFocusIniziale()
{
    if (EditCodiceCliente->isVisible() && EditCodiceCliente->isEnabled()) EditCodiceCliente->setFocus();
}

// Reads the list's current record. No list, a closed or empty one, an unknown column and a null
// all give the same empty string, so a caller cannot tell them apart by the result.
QString TFrameTestataDocumento::campo(const QString& nome) const
{
    plat::Query* lista = ListaDocumenti();
    if (!lista || !lista->active() || lista->isEmpty()) return {};
    plat::Field* f = lista->findField(nome);
    return f && !f->isNull() ? f->asString() : QString();
}

// Without a documents module the answer is empty, which callers treat like a setting that is not
// "1".
QString TFrameTestataDocumento::impostazione(const QString& nome, bool perUtente) const
{
    return ModuloDocumenti ? ModuloDocumenti->ValoreTabX(nome, perUtente) : QString();
}

// ---------------------------------------------------------------- builders

QPushButton* TFrameTestataDocumento::pulsante(const QString& testo, const char* nome)
{
    auto* b = new QPushButton(testo, this);
    b->setObjectName(QString::fromLatin1(nome));
    // Inside a dialog an auto-default button would be pressed by Enter, which the code boxes use
    // to run their exit and move on.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* TFrameTestataDocumento::casella(const char* nome, int lunghezza, bool soloLettura)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nome));
    // A length of 0 keeps Qt's own limit instead of forbidding any text.
    if (lunghezza > 0) e->setMaxLength(lunghezza);
    e->setReadOnly(soloLettura);
    return e;
}

QLabel* TFrameTestataDocumento::etichetta(const char* nome, const QString& testo)
{
    auto* l = new QLabel(testo, this);
    if (nome) l->setObjectName(QString::fromLatin1(nome));
    return l;
}

TEditData* TFrameTestataDocumento::casellaData(const char* nome)
{
    auto* e = new TEditData(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(10);
    return e;
}

QComboBox* TFrameTestataDocumento::scelta(const char* nome, const QStringList& voci)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(voci);
    return c;
}

QCheckBox* TFrameTestataDocumento::spunta(const char* nome, const QString& testo)
{
    auto* c = new QCheckBox(testo, this);
    if (nome) c->setObjectName(QString::fromLatin1(nome));
    return c;
}

QPlainTextEdit* TFrameTestataDocumento::memo(const char* nome, int altezzaMassima, int lunghezza)
{
    auto* m = new QPlainTextEdit(this);
    m->setObjectName(QString::fromLatin1(nome));
    m->setMaximumHeight(altezzaMassima);
    // QPlainTextEdit has no maximum length, so the text is cut after each change. setPlainText
    // fires textChanged again, but the second pass finds the length equal to the limit and stops:
    // with a limit of 5, "abcdefg" becomes "abcde" and the nested call does nothing.
    if (lunghezza > 0)
        connect(m, &QPlainTextEdit::textChanged, m, [m, lunghezza] {
            const QString t = m->toPlainText();
            if (t.length() > lunghezza) m->setPlainText(t.left(lunghezza));
        });
    return m;
}

void TFrameTestataDocumento::creaPulsantiFinestra()
{
    ButtonMemorizza = pulsante(QStringLiteral("&Memorizza"), "ButtonMemorizza");
    ButtonAnnulla = pulsante(QStringLiteral("&Annulla"), "ButtonAnnulla");
    ButtonTesto = pulsante(QStringLiteral("&3.Testo"), "ButtonTesto");
}

void TFrameTestataDocumento::creaIdentita()
{
    EditDataDocumento = casella("EditDataDocumento", 0, true);
    EditNDocumento = casella("EditNDocumento", 0, true);
    EditID = casella("EditID", 0, true);
    EditLinea = casella("EditLinea", 0, true);
}

void TFrameTestataDocumento::creaEtichetteTipo(int larghezza, int altezza)
{
    LabelTipoDoc = etichetta("LabelTipoDoc");
    ImmagineLinea = etichetta("ImmagineLinea");
    ImmagineLinea->setFixedSize(larghezza, altezza);
    ImmagineLinea->setScaledContents(true);
}

TEtichetteSoggetto TFrameTestataDocumento::creaEtichetteParte()
{
    StaticRagSoc = etichetta("StaticRagSoc");
    StaticIndirizzo = etichetta("StaticIndirizzo");
    StaticCap = etichetta("StaticCap");
    StaticCitta = etichetta("StaticCitta");
    StaticProv = etichetta("StaticProv");
    return {StaticRagSoc, StaticIndirizzo, StaticCap, StaticCitta, StaticProv, nullptr, nullptr, true};
}

QWidget* TFrameTestataDocumento::creaPannelloStampato()
{
    auto* p = new QWidget(this);
    p->setObjectName(QStringLiteral("PanelStampato"));
    CheckStampato = new QCheckBox(QStringLiteral("Stampato"), p);
    CheckStampato->setObjectName(QStringLiteral("CheckStampato"));
    auto* l = new QHBoxLayout(p);
    l->addWidget(CheckStampato);
    l->setContentsMargins(0, 0, 0, 0);
    // Disabling the panel disables the check box inside it too: the printed state is shown but
    // cannot be clicked until the panel is enabled.
    p->setEnabled(false);
    return p;
}

// Works on the boxes that exist and are read-only at the time of the call, so one created or made
// read-only later keeps its normal look. ClickFocus takes them out of the Tab order and of
// focusNextChild, yet their text can still be selected with the mouse and copied.
void TFrameTestataDocumento::marcaSolaLettura()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (!e->isReadOnly()) continue;
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, QColor(212, 208, 200));
        e->setPalette(pal);
        e->setFocusPolicy(Qt::ClickFocus);
    }
}

// Searches the whole widget tree, so controls inside nested panels are reset as well. Combos go
// back to entry 0, the blank one in the type list. The usual change signals are sent, so connected
// handlers run during the reset.
void TFrameTestataDocumento::svuotaControlli()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>()) m->clear();
    for (QComboBox* cb : findChildren<QComboBox*>())
        if (cb->count() > 0) cb->setCurrentIndex(0);
    for (QCheckBox* ch : findChildren<QCheckBox*>()) ch->setChecked(false);
}

bool TFrameTestataDocumento::propostaTipoLinea()
{
    if (!TipoSelezionato().isEmpty() || !ModuloDocumenti) return false;
    const int i = ComboTipoDoc->findText(ModuloDocumenti->TipoDocDefaultLinea(EditLinea->text()), Qt::MatchExactly);
    // Entry 0 is the blank type and -1 means not found; neither is a proposal. True is returned
    // only when the selection was really changed, and a type already chosen is never replaced.
    if (i <= 0) return false;
    ComboTipoDoc->setCurrentIndex(i);
    return true;
}

void TFrameTestataDocumento::mostraImmagineLinea()
{
    if (!ctx() || EditLinea->text().isEmpty()) return;
    CaricaImmagineLinea(QueryAux1, EditLinea->text(), ImmagineLinea);
}

// Fills the combo and `causali` in step, both starting with a blank, so that the combo's index
// also finds the type's default cause. Types A and B with causes X and null give the combo "", A,
// B and `causali` "", X and the text of a null field. Sorting or inserting in just one of them
// would pair types with the wrong causes.
void TFrameTestataDocumento::caricaTipiLinea(QStringList& causali)
{
    ComboTipoDoc->clear();
    causali = {QString()};
    QStringList tipi{QString()};
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT TIPODOCUMENTO, CAUTRASDEF FROM TIPIDOC WHERE LINEA = :LINEA ORDER BY TIPODOCUMENTO"),
                      {{QStringLiteral("LINEA"), EditLinea->text()}});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) {
        tipi << QueryAux1.field(0)->asString();
        causali << QueryAux1.field(1)->asString();
    }
    QueryAux1.close();
    ComboTipoDoc->addItems(tipi);
    const QString corrente = ModuloDocumenti ? ModuloDocumenti->TipoDocCorrente : QString();
    const int i = corrente.isEmpty() ? -1 : ComboTipoDoc->findText(corrente, Qt::MatchExactly);
    // Prefers the module's current type when this line has it, else falls back on the blank entry,
    // leaving room for propostaTipoLinea, which acts only on an empty selection.
    ComboTipoDoc->setCurrentIndex(i > 0 ? i : 0);
}

void TFrameTestataDocumento::decodificaTipo()
{
    // Cleared first, so that an empty type or a page without context does not keep the previous
    // description.
    LabelTipoDoc->clear();
    if (TTabXForm* c = ctx(); c && !TipoSelezionato().isEmpty())
        LabelTipoDoc->setText(TDecodificheTipiDoc(c, ModuloDocumenti).TipoDocumento(TipoSelezionato()));
}

QString TFrameTestataDocumento::descrizionePagamento(const QString& codice)
{
    if (codice.isEmpty() || !ctx()) return {};
    TDataModuleAzinel* azinel = ModuloDocumenti ? ModuloDocumenti->ModuloAzinel : nullptr;
    // Descriptions come from the external source only if the setting is not "1", the module is
    // there and its function 6 is enabled. Otherwise the PAGAMENT table is read. The codes of the
    // external source are passed on as text, which is why the whole-number test comes after this
    // branch.
    if (impostazione(QStringLiteral("ModoContabScad")).trimmed() != QLatin1String("1") && azinel &&
        azinel->FunzioneEsternaAbilitata(6))
        return azinel->DecodificaDescrizionePagamentEst(codice);
    // Payment terms are keyed by whole numbers: any other code names none.
    const std::optional<int> numero = CodiceIntero(codice);
    if (!numero) return {};
    NuovaLettura(Transazione2, QueryAux2);
    ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT DESCRIZIONE FROM PAGAMENT WHERE CODICE = :CODICE"),
                      {{QStringLiteral("CODICE"), *numero}});
    QueryAux2.open();
    const QString d = QueryAux2.eof() ? QString() : QueryAux2.field(0)->asString();
    QueryAux2.close();
    return d;
}

void TFrameTestataDocumento::proponiValuta(TValuta& pendente, bool sovrastante, const QString& divisa,
                                           const QString& descrizione, const QString& cambio)
{
    const QString m = pendente.MostraInValuta.trimmed();
    // A currency already pending stays as it is unless `sovrastante` is set: with MostraInValuta
    // "1" and `sovrastante` false the user is not asked again, while an empty value or "0" counts
    // as none pending.
    if (!m.isEmpty() && m != QLatin1String("0") && !sovrastante) return;
    // Dropped before the question, so with `sovrastante` set a refusal, an empty `divisa` or the
    // disabling setting leaves no currency pending, rather than the earlier one.
    if (sovrastante) pendente = {};
    if (divisa.isEmpty() || impostazione(QStringLiteral("ForDisabilitaAssValutaDoc")).trimmed() == QLatin1String("1")) return;
    if (!Conferma(QStringLiteral("Converto il documento nella valuta ") + descrizione +
                  QStringLiteral(" (al momento del memorizza)?\r- Vedi anche DISABILITA ASS VALUTA NEI DOC nelle "
                                 "inizializzazioni clienti fornitori.")))
        return;
    // Only the pending choice is filled in here; the document is not converted by this method.
    pendente = {QStringLiteral("1"), divisa, cambio};
}

// ---------------------------------------------------------------- layout

void TFrameTestataDocumento::TGrigliaTestata::Coppia(QWidget* didascalia, QWidget* campo, int colonna, int span)
{
    Griglia->addWidget(didascalia, Riga, colonna);
    if (campo) Griglia->addWidget(campo, Riga, colonna + 1, 1, span);
}

// The widgets share one grid cell range through a row layout of their own, and the stretch at the
// end keeps them at the left at their natural width. `Riga` is not advanced; the caller does that.
void TFrameTestataDocumento::TGrigliaTestata::Fila(std::initializer_list<QWidget*> widget, int colonna, int span)
{
    auto* fila = new QHBoxLayout;
    for (QWidget* w : widget) fila->addWidget(w);
    fila->addStretch(1);
    Griglia->addLayout(fila, Riga, colonna, 1, span);
}

// Places controls made beforehand: creaIdentita, creaEtichetteTipo and creaEtichetteParte must
// have run, and the type and party buttons and boxes must exist, as their pointers are used at
// once. Four rows, 0 to 3, are filled and `Riga` comes back as 4, the first free one, where the
// caller goes on with Coppia and Fila.
TFrameTestataDocumento::TGrigliaTestata TFrameTestataDocumento::apriGriglia(QPushButton* dataNumero,
                                                                           QWidget* accantoIndirizzo)
{
    TGrigliaTestata g;
    g.Principale = new QHBoxLayout(this);
    g.Principale->setContentsMargins(4, 4, 4, 4);
    g.Griglia = new QGridLayout;
    g.Principale->addLayout(g.Griglia, 1);
    g.Coppia(dataNumero, EditDataDocumento, 0);
    g.Griglia->addWidget(EditNDocumento, g.Riga, 2);
    g.Coppia(ButtonTipoDoc, ComboTipoDoc, 3);
    g.Griglia->addWidget(LabelTipoDoc, g.Riga, 5);
    ++g.Riga;
    g.Coppia(new QLabel(QStringLiteral("ID"), this), EditID, 0);
    g.Coppia(new QLabel(QStringLiteral("Linea"), this), EditLinea, 3);
    // The image covers rows 1 and 2 of column 5, so nothing else may go in that column until row
    // 3, where `accantoIndirizzo` is put.
    g.Griglia->addWidget(ImmagineLinea, g.Riga, 5, 2, 1);
    ++g.Riga;
    g.Coppia(ButtonCodiceCliente, EditCodiceCliente, 0);
    g.Griglia->addWidget(ButtonEditaCliente, g.Riga, 2);
    g.Griglia->addWidget(StaticRagSoc, g.Riga, 3, 1, 2);
    ++g.Riga;
    g.Fila({StaticIndirizzo, StaticCap, StaticCitta, StaticProv}, 1, 4);
    if (accantoIndirizzo) g.Griglia->addWidget(accantoIndirizzo, g.Riga, 5);
    ++g.Riga;
    return g;
}

void TFrameTestataDocumento::chiudiGriglia(TGrigliaTestata& g, std::initializer_list<QWidget*> ultimaFila,
                                           std::initializer_list<QPushButton*> pulsanti)
{
    g.Fila(ultimaFila, 0, 6);
    ++g.Riga;
    // The empty row below the last takes the spare height and column 5 the spare width, so the
    // fields stay packed at the top left when the window grows.
    g.Griglia->setRowStretch(g.Riga, 1);
    g.Griglia->setColumnStretch(5, 1);
    auto* colonna = new QVBoxLayout;
    for (QPushButton* b : pulsanti) colonna->addWidget(b);
    colonna->addStretch(1);
    g.Principale->addLayout(colonna);
    // Left to the end because it treats only boxes already made, including those the caller added
    // between the two grid calls.
    marcaSolaLettura();
}

QPushButton* TFrameTestataDocumento::didascalia(const char* testo, QWidget* campo)
{
    return EtichettaPulsante(QString::fromUtf8(testo), campo, this);
}

// ---------------------------------------------------------------- timers and code boxes

void TFrameTestataDocumento::collegaTimer(QTimer& timer, int ms, std::function<void()> scatto)
{
    // Starting a single-shot timer again while it runs begins the wait anew, so a burst of key
    // presses leads to one call, `ms` after the last start.
    timer.setSingleShot(true);
    timer.setInterval(ms);
    connect(&timer, &QTimer::timeout, this, plat::guarded(std::move(scatto), this));
}

// Runs `uscita` when Enter is pressed or the focus leaves the box, once per exit even when Enter
// itself moves the focus. The filter belongs to the box, so calling this twice for one box would
// run the exit twice.
void TFrameTestataDocumento::casellaCodice(QLineEdit* box, std::function<void()> uscita, TInvio invio)
{
    // Set while Enter moves the focus on: that focus-out is the exit Enter
    // has already run.
    auto avanzando = std::make_shared<bool>(false);
    new FiltroCasella(box, [this, box, uscita = std::move(uscita), invio, avanzando](QEvent* e) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
            plat::runGuarded(uscita, this);
            // The text is read after `uscita` ran: if the exit emptied a wrong code, AvantiSePiena
            // keeps the focus in the box, while Avanti moves on regardless.
            if (invio == TInvio::Avanti || (invio == TInvio::AvantiSePiena && !box->text().isEmpty())) {
                *avanzando = true;
                focusNextChild();
                *avanzando = false;
            }
            // Enter is consumed even when the focus stays, so it does not travel on to the dialog
            // and press its default button.
            return true;
        }
        if (e->type() == QEvent::FocusOut && !*avanzando) {
            // Leaving the box, not the window losing its activation to a message.
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) plat::runGuarded(uscita, this);
        }
        // A focus-out is passed on even after `uscita` ran, since the box needs it to finish its
        // own work, such as hiding the cursor.
        return false;
    });
}

// Deleting a filter also uninstalls it, and a second call finds nothing left to delete. It must
// not be called from within an `uscita`, because that would destroy the function being run.
void TFrameTestataDocumento::staccaCaselle() { qDeleteAll(findChildren<QObject*>(FiltroCasella::nome())); }

void TFrameTestataDocumento::decodificaParte(QTimer& timer, QLineEdit* box, const QString& tabella,
                                             const TEtichetteSoggetto& etichette)
{
    // Stopped first, so that a direct call replaces the pending delayed one instead of being
    // followed by the same lookup. With an empty code or no context no query is made and the
    // labels are not touched.
    timer.stop();
    const QString codice = box->text();
    if (codice.isEmpty() || !ctx()) return;
    NuovaLettura(Transazione2, QueryAux2);
    DecodificaSoggetto(QueryAux2, tabella, codice, etichette);
}

// ---------------------------------------------------------------- the document's identity

QStringList TFrameTestataDocumento::mostraIdentitaNuova(const QString& tabella, const QString& id,
                                                        const QStringList& altre)
{
    QString colonne = QStringLiteral("DATADOCUMENTO, NDOCUMENTO, LINEA");
    // Column and table names cannot be bound as parameters, so they pass through checkedIdentifier
    // before being joined to the statement; the ID is bound.
    for (const QString& c : altre) colonne += QStringLiteral(", ") + checkedIdentifier(c);
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM ") + checkedIdentifier(tabella) +
                          QStringLiteral(" WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
    QueryAux1.open();
    const bool trovato = !QueryAux1.eof();
    QDate data;
    QStringList valori;
    if (trovato) {
        data = QueryAux1.field(0)->asDate();
        // Column 0 is kept apart as a date; `valori` starts with NDOCUMENTO and LINEA, followed by
        // the columns of `altre` in their order, with nulls as empty text.
        for (int i = 1; i < QueryAux1.fieldCount(); ++i)
            valori << (QueryAux1.field(i)->isNull() ? QString() : QueryAux1.field(i)->asString());
    }
    // Everything needed has been copied, so the query is free again before setText sends signals
    // whose handlers may use it.
    QueryAux1.close();
    if (trovato) {
        EditDataDocumento->setText(data.isValid() ? plat::dateToStr(data) : QString());
        EditNDocumento->setText(valori.takeFirst());
        EditLinea->setText(valori.takeFirst());
    }
    EditID->setText(id);
    // The two takeFirst calls have removed number and line, so only the values of `altre` are
    // left: with one extra column, [12, A, X] returns [X]. When no record has the ID the list is
    // empty, so a caller must check its size before indexing.
    return valori;
}

void TFrameTestataDocumento::mostraIdentita()
{
    EditDataDocumento->setText(campo("DATADOCUMENTO"));
    EditNDocumento->setText(campo("NDOCUMENTO"));
    EditID->setText(campo("ID"));
    EditLinea->setText(campo("LINEA"));
}

void TFrameTestataDocumento::selezionaTipo(const QString& tipo)
{
    // findText gives -1 for an unknown type; max turns that into 0, the blank entry, rather than
    // leaving the combo with no current entry.
    ComboTipoDoc->setCurrentIndex(std::max(0, ComboTipoDoc->findText(tipo, Qt::MatchExactly)));
}

// ---------------------------------------------------------------- the party's code box

TRichiestaApertura TFrameTestataDocumento::richiesta(const QString& modo, const QString& codice) const
{
    TRichiestaApertura r;
    r.SlotContesto = SlotContesto;
    // The request needs a non-const parent, though this method only fills in the structure and
    // changes nothing on the page.
    r.Padre = const_cast<TFrameTestataDocumento*>(this);
    r.Modo = modo;
    r.Codice = codice;
    return r;
}

void TFrameTestataDocumento::uscitaParte(const std::function<void()>& aggancia)
{
    if (inUscita_) return;   // a question of the hook takes the focus away
    TRientro rientro(inUscita_);
    const QString codice = EditCodiceCliente->text();
    // A code equal to the one already hooked up is skipped, so just passing through the box does
    // not repeat the lookups or questions of `aggancia`.
    if (codice.isEmpty() || codice == CodiceClienteAgganciato) return;
    aggancia();
}

void TFrameTestataDocumento::scegliParte(QLineEdit* box, const QString& finestra, const std::function<void()>& aggancia)
{
    TRichiestaApertura r = richiesta(QStringLiteral("SettaPerRicerca"));
    QString codice;
    // A cancelled choice leaves the box as it was, and `aggancia` does not run.
    if (!ScegliCodice(finestra, r, codice)) return;
    {
        TRientro rientro(inUscita_);   // the box gets the focus and the code: no second hook-up
        box->setFocus();
        box->setText(codice);
    }
    // Called directly, and outside the guarded block, so the chosen party is hooked up even if its
    // code is the one already in CodiceClienteAgganciato, a case uscitaParte would skip.
    aggancia();
}

void TFrameTestataDocumento::editaParte(QLineEdit* box, const QString& finestra, const QString& inesistente,
                                        const std::function<void()>& aggancia, const std::function<void()>& cambiato)
{
    const QString codice = box->text();
    // An empty box opens the register to search, a filled one to edit that very code.
    // AbilitaRitorno is passed in both cases, and a choice made there comes back in Valori under
    // CODICE.
    TRichiestaApertura r =
        richiesta(codice.isEmpty() ? QStringLiteral("SettaPerRicerca") : QStringLiteral("SettaPerEditazione"), codice);
    r.Valori[QStringLiteral("AbilitaRitorno")] = true;
    const bool aperta = ApriFinestra(finestra, r);
    if (!codice.isEmpty() && !r.Esito) Avviso(inesistente);
    if (aperta && r.Scelto) {
        {
            TRientro rientro(inUscita_);
            box->setText(r.Valori[QStringLiteral("CODICE")].toString());
        }
        aggancia();
    }
    // Runs even when nothing was chosen, since the register was open for editing and the shown
    // party's data may have changed under the same code.
    cambiato();
}

void TFrameTestataDocumento::editaVeicolo(QLineEdit* box, bool verifica, const std::function<void()>& cambiato,
                                          const std::function<void()>& aggancia)
{
    QString codice = box->text();
    if (verifica && !codice.isEmpty() && !VeicoloEsistente(ctx(), codice)) {
        Avviso(QStringLiteral("Attenzione: codice veicolo inesistente"));
        codice.clear();   // the register opens all the same, on no vehicle
    }
    TRichiestaApertura r = richiesta(QStringLiteral("SettaPerEditazione"), codice);
    // Unlike editaParte, neither callback runs without a choice; after one, `cambiato` comes
    // before `aggancia`, and both find the new code already in the box.
    if (!ApriFinestra(Finestre::RicercaVeicolo, r) || !r.Scelto) return;
    box->setText(r.Valori[QStringLiteral("CODICEVEICOLO")].toString());
    cambiato();
    aggancia();
}

// ---------------------------------------------------------------- date and number

void TFrameTestataDocumento::cambiaDataNumero(bool conScadenze,
                                              const std::function<bool(TCambioDataNumDocForm&)>& verifica,
                                              int lunghezzaNumero)
{
    if (conScadenze) {
        Avviso(QString::fromUtf8("Attenzione: sono presenti delle scadenze.\rPer poter effettuare modifiche a Data / Numero è "
                                 "necessario azzerare prima le scadenze "));
        return;
    }
    TCambioDataNumDocForm dialogo(this);
    if (lunghezzaNumero > 0) dialogo.EditNumeroDoc->setMaxLength(lunghezzaNumero);
    dialogo.EditDataDoc->setText(EditDataDocumento->text());
    dialogo.EditNumeroDoc->setText(EditNDocumento->text());
    // The captures by reference hold because the dialog is local and exec returns before either of
    // them goes away. The check gets the dialog itself, so it can judge the values typed while the
    // page's boxes still hold the old ones.
    dialogo.ConsentiChiusura = [&verifica, &dialogo] { return verifica(dialogo); };
    if (!dialogo.exec()) return;
    // Reached only after acceptance, and only the boxes change; the database gets the new values
    // when the header is stored.
    EditDataDocumento->setText(dialogo.EditDataDoc->text());
    EditNDocumento->setText(dialogo.EditNumeroDoc->text());
}

int TFrameTestataDocumento::cifreNumeroLinea(const QString& linea)
{
    // Four digits are expected when the line is not found or its NCIFRENUMDOC is null; any stored
    // value, 0 included, is returned as it is.
    int attese = 4;
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT NCIFRENUMDOC FROM LINEE WHERE NOME = :NOME"),
                      {{QStringLiteral("NOME"), linea}});
    QueryAux1.open();
    if (!QueryAux1.eof() && !QueryAux1.field(0)->isNull()) attese = QueryAux1.field(0)->asInteger();
    QueryAux1.close();
    return attese;
}

// Tells the user and answers false when another document of the line has the number, first on the
// same date and then, if `ancheNellAnno`, in the same year. The document's own ID is left out:
// with number 12 of line A held by ID 7, storing ID 9 on that date is refused, while storing ID 7
// again passes. A null `giorno` equals no date in SQL, so the first check lets it through.
bool TFrameTestataDocumento::numeroLibero(const QString& tabella, const QVariant& giorno, const QString& testoData,
                                          const QString& numero, const QString& id, const QString& linea,
                                          bool ancheNellAnno)
{
    const QString t = checkedIdentifier(tabella);
    const ParametriSql base{{QStringLiteral("NUMERO"), numero},
                            {QStringLiteral("LINEA"), linea},
                            {QStringLiteral("ID"), id.toLongLong()}};
    NuovaLettura(Transazione2, QueryAux2);
    ParametriSql p = base;
    p.push_back({QStringLiteral("DATA"), giorno});
    ImpostaIstruzione(QueryAux2,
                      QStringLiteral("SELECT FIRST 1 ID FROM ") + t +
                          QStringLiteral(" WHERE DATADOCUMENTO = :DATA AND NDOCUMENTO = :NUMERO AND LINEA = :LINEA "
                                         "AND ID <> :ID"),
                      p);
    QueryAux2.open();
    const bool stessaData = !QueryAux2.eof();
    QueryAux2.close();
    if (stessaData) {
        Avviso(QString::fromUtf8("Attenzione: esiste già un documento n° ") + numero + QStringLiteral(" in data ") +
               testoData);
        return false;
    }
    if (!ancheNellAnno) return true;
    // By the numbering key of the line's year (no header is of year 0).
    const QString chiave = EspressioneNumeroAnno();
    ImpostaIstruzione(QueryAux2,
                      QStringLiteral("SELECT FIRST 1 DATADOCUMENTO FROM ") + t + QStringLiteral(" WHERE ") + chiave +
                          QStringLiteral(" = :CHIAVE AND ID <> :ID"),
                      {{QStringLiteral("CHIAVE"), PrefissoNumeroAnno(linea, giorno.isNull() ? 0 : giorno.toDate().year()) + numero},
                       {QStringLiteral("ID"), id.toLongLong()}});
    QueryAux2.open();
    const bool stessoAnno = !QueryAux2.eof();
    // The date is for the message and must be read before the query closes.
    const QDate altra = stessoAnno ? QueryAux2.field(0)->asDate() : QDate();
    QueryAux2.close();
    if (stessoAnno) {
        Avviso(QString::fromUtf8("Attenzione: esiste già un documento n° ") + numero + QStringLiteral(" per la linea ") +
               linea + QStringLiteral(" in data ") + plat::dateToStr(altra));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- store

bool TFrameTestataDocumento::memorizzaTestata(const TColonneTestata& colonne, const QString& tabella,
                                              const QString& id, TModoTestata modo, bool conTestoMotore)
{
    // Used without a check further on, so the page must have its context before a store is
    // attempted.
    TTabXForm* c = ctx();
    bool memorizzato = false;
    try {
        // Not confirmed, the scope rolls back when it ends.
        TAmbitoScrittura ambito(c->IBDatabase1, c->IBTransaction1);
        // The update names one ID, so 1 is the only good count; 0 means that the record has gone,
        // and leaving without Conferma undoes the scope.
        if (colonne.Aggiorna(ambito, tabella, id) != 1) {
            Avviso(QStringLiteral("Il record selezionato è già stato cancellato da un altro utente"));
        } else {
            ambito.Conferma();
            // Set only once Conferma has returned: if the commit throws, the store counts as
            // failed.
            memorizzato = true;
        }
    } catch (const std::exception& e) {
        QString testo = QStringLiteral("Errore interno: impossibile memorizzare le modifiche");
        if (conTestoMotore) {
            // An ErroreScrittura carries its own text, which is preferred to the general what();
            // without `conTestoMotore` the user sees just the first sentence.
            const auto* scrittura = dynamic_cast<const ErroreScrittura*>(&e);
            testo += QStringLiteral("\n\n") + (scrittura ? scrittura->testo() : QString::fromUtf8(e.what()));
        }
        Errore(testo);
    }
    if (memorizzato) return true;
    // A new document's header row already exists before the first store, so a failed one removes
    // it, while an existing document is kept. This waits until the try block is over, when the
    // write scope has ended and its transaction is free for the deletion.
    if (modo == TModoTestata::Nuovo) EliminaTestataNuova(*c, tabella, id, TAvvisoTestataNuova::Messaggio);
    return false;
}

} // namespace warf
