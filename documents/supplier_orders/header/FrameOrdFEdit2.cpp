#include "documents/supplier_orders/header/FrameOrdFEdit2.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "documents/supplier_orders/header/RegoleTestataOrdF.h"
#include "framework/context/TabXForm.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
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

bool acceso(const QString& v) { return v.trimmed() == QLatin1String("1"); }

// The situations of the documents project for the page's look-ups.
constexpr int kSituazionePagamento = 53, kGrigliaPagamento = 54;
constexpr int kSituazioneBanca = 41, kGrigliaBanca = 42;

// A typed date that is not one (an empty box is none).
bool dataNonValida(const QString& testo)
{
    return !testo.trimmed().isEmpty() && !DataImpostata(TestoInData(testo));
}

} // namespace

// ---------------------------------------------------------------- construction

TFrameOrdFEdit2::TFrameOrdFEdit2(QWidget* parent) : TFrameTestataDocumento(parent)
{
    setObjectName(QStringLiteral("FrameOrdFEdit2"));
    ButtonMemorizza = pulsante(QStringLiteral("&Memorizza"), "ButtonMemorizza");
    ButtonAnnulla = pulsante(QStringLiteral("&Annulla"), "ButtonAnnulla");
    ButtonTesto = pulsante(QStringLiteral("&3.Testo"), "ButtonTesto");
    ButtonScadenze = pulsante(QStringLiteral("Scadenze"), "ButtonScadenze");
    ButtonScadenze->hide();
    ButtonDataNumero = pulsante(QStringLiteral("     &Data / Numero"), "ButtonDataNumero");
    ButtonCodiceCliente = pulsante(QStringLiteral("&1.Fornitore"), "ButtonCodiceFornitore");
    ButtonEditaCliente = pulsante(QStringLiteral("&2.Edita for."), "ButtonEditaFornitore");
    ButtonPagamento = pulsante(QStringLiteral("&Pagamento"), "ButtonPagamento");
    ButtonBanca = pulsante(QStringLiteral("&Banca"), "ButtonBanca");
    ButtonNote = pulsante(QStringLiteral("Note"), "ButtonNote");
    ButtonTipoDoc = pulsante(QStringLiteral("Tipo Doc."), "ButtonTipoDoc");
    ButtonTipoDoc->setFlat(true);

    EditDataDocumento = casella("EditDataDocumento", 0, true);
    EditNDocumento = casella("EditNDocumento", 0, true);
    EditID = casella("EditID", 0, true);
    EditLinea = casella("EditLinea", 0, true);
    EditTotale = casella("EditTotale", 0, true);
    EditCodiceCliente = casella("EditCodiceFornitore", 10);
    ComboOperatore = scelta("ComboOperatore");
    EditDataConsegna = casellaData("EditDataConsegna");
    EditDecorrenzaPagamento = casellaData("EditDecorrenzaPagamento");
    EditPagamento = casella("EditPagamento", 10);
    StaticPagamento = etichetta("StaticPagamento");
    EditCodiceBanca = casella("EditCodiceBanca", 10);
    EditBanca = casella("EditBanca", 60);
    EditCodiceBancaABI = casella("EditCodiceBancaABI", 5);
    EditCodiceSportelloCAB = casella("EditCodiceSportelloCAB", 5);
    EditContoCorrente = casella("EditContoCorrente", 20);
    EditIBAN = casella("EditIBAN", 34);
    MemoNote = new QPlainTextEdit(this);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setMaximumHeight(60);
    ComboTipoDoc = scelta("ComboTipoDoc");
    LabelTipoDoc = etichetta("LabelTipoDoc");
    ImmagineLinea = etichetta("ImmagineLinea");
    ImmagineLinea->setFixedSize(96, 64);
    ImmagineLinea->setScaledContents(true);
    StaticRagSoc = etichetta("StaticRagSoc");
    StaticIndirizzo = etichetta("StaticIndirizzo");
    StaticCap = etichetta("StaticCap");
    StaticCitta = etichetta("StaticCitta");
    StaticProv = etichetta("StaticProv");
    fornitore_ = {StaticRagSoc, StaticIndirizzo, StaticCap, StaticCitta, StaticProv, nullptr, nullptr, true};
    CheckNoEcommerce = spunta("CheckNoEcommerce", QStringLiteral("No e-commerce"));
    PanelStampato = new QWidget(this);
    PanelStampato->setObjectName(QStringLiteral("PanelStampato"));
    CheckStampato = new QCheckBox(QStringLiteral("Stampato"), PanelStampato);
    CheckStampato->setObjectName(QStringLiteral("CheckStampato"));
    (new QHBoxLayout(PanelStampato))->addWidget(CheckStampato);
    PanelStampato->layout()->setContentsMargins(0, 0, 0, 0);
    PanelStampato->setEnabled(false);
    CheckTestoRapido = spunta("CheckTestoRapido", QStringLiteral("testo rapido"));

    // ---- layout: identity and type, the supplier, the order's own fields,
    // payment and bank, notes and flags; buttons at the right.
    auto* principale = new QHBoxLayout(this);
    principale->setContentsMargins(4, 4, 4, 4);
    auto* g = new QGridLayout;
    principale->addLayout(g, 1);
    int r = 0;
    auto coppia = [&](QWidget* a, QWidget* b, int colonna, int span = 1) {
        g->addWidget(a, r, colonna);
        if (b) g->addWidget(b, r, colonna + 1, 1, span);
    };
    auto focus = [this](const char* t, QWidget* w) { return EtichettaPulsante(QString::fromUtf8(t), w, this); };

    coppia(ButtonDataNumero, EditDataDocumento, 0);
    g->addWidget(EditNDocumento, r, 2);
    coppia(ButtonTipoDoc, ComboTipoDoc, 3);
    g->addWidget(LabelTipoDoc, r, 5);
    ++r;
    coppia(new QLabel(QStringLiteral("ID"), this), EditID, 0);
    coppia(new QLabel(QStringLiteral("Linea"), this), EditLinea, 3);
    g->addWidget(ImmagineLinea, r, 5, 2, 1);
    ++r;
    coppia(ButtonCodiceCliente, EditCodiceCliente, 0);
    g->addWidget(ButtonEditaCliente, r, 2);
    g->addWidget(StaticRagSoc, r, 3, 1, 2);
    ++r;
    {
        auto* riga = new QHBoxLayout;
        for (QLabel* l : {StaticIndirizzo, StaticCap, StaticCitta, StaticProv}) riga->addWidget(l);
        riga->addStretch(1);
        g->addLayout(riga, r, 1, 1, 4);
    }
    ++r;
    coppia(focus("Operatore", ComboOperatore), ComboOperatore, 0, 2);
    coppia(focus("Data Cons.", EditDataConsegna), EditDataConsegna, 3);
    ++r;
    coppia(ButtonPagamento, EditPagamento, 0);
    g->addWidget(StaticPagamento, r, 2);
    coppia(focus("Decorr. Pag.", EditDecorrenzaPagamento), EditDecorrenzaPagamento, 3);
    ++r;
    coppia(ButtonBanca, EditCodiceBanca, 0);
    g->addWidget(EditBanca, r, 2, 1, 3);
    ++r;
    coppia(focus("ABI", EditCodiceBancaABI), EditCodiceBancaABI, 0);
    coppia(focus("CAB", EditCodiceSportelloCAB), EditCodiceSportelloCAB, 3);
    ++r;
    coppia(focus("c/c", EditContoCorrente), EditContoCorrente, 0);
    coppia(focus("IBAN", EditIBAN), EditIBAN, 3, 2);
    ++r;
    coppia(ButtonNote, MemoNote, 0, 4);
    ++r;
    {
        auto* riga = new QHBoxLayout;
        for (QWidget* w : std::initializer_list<QWidget*>{CheckNoEcommerce, PanelStampato, CheckTestoRapido,
                                                          new QLabel(QStringLiteral("Tot. imp."), this), EditTotale})
            riga->addWidget(w);
        riga->addStretch(1);
        g->addLayout(riga, r, 0, 1, 6);
    }
    ++r;
    g->setRowStretch(r, 1);
    g->setColumnStretch(5, 1);

    auto* pulsanti = new QVBoxLayout;
    for (QPushButton* b : {ButtonMemorizza, ButtonAnnulla, ButtonTesto, ButtonScadenze}) pulsanti->addWidget(b);
    pulsanti->addStretch(1);
    principale->addLayout(pulsanti);

    marcaSolaLettura();

    // ---- events
    auto guard = [this](auto f) { return [this, f] { plat::runGuarded(f, this); }; };
    for (auto [t, f] : {std::pair<QTimer*, std::function<void()>>{&TimerCodiceCliente, [this] { TimerCodiceFornitoreTimer(); }},
                        {&TimerPagamento, [this] { DecodificaPagamento(); }}}) {
        t->setSingleShot(true);
        t->setInterval(400);
        connect(t, &QTimer::timeout, this, guard(f));
    }
    connect(EditCodiceCliente, &QLineEdit::textChanged, this, [this] { EditCodiceFornitoreChange(); });
    connect(EditPagamento, &QLineEdit::textChanged, this, [this] {
        StaticPagamento->clear();
        TimerPagamento.start();
    });
    connect(EditLinea, &QLineEdit::textChanged, this, guard([this] { mostraImmagineLinea(); }));
    connect(ComboTipoDoc, &QComboBox::activated, this, guard([this] { DecodificaTipoDocumento(); }));
    connect(ButtonCodiceCliente, &QPushButton::clicked, this, guard([this] { ButtonCodiceFornitoreClick(); }));
    connect(ButtonEditaCliente, &QPushButton::clicked, this, guard([this] { ButtonEditaFornitoreClick(); }));
    connect(ButtonPagamento, &QPushButton::clicked, this, guard([this] { ButtonPagamentoClick(); }));
    connect(ButtonBanca, &QPushButton::clicked, this, guard([this] { ButtonBancaClick(); }));
    connect(ButtonNote, &QPushButton::clicked, this, guard([this] { ButtonNoteClick(); }));
    connect(ButtonDataNumero, &QPushButton::clicked, this, guard([this] { ButtonDataNumeroClick(); }));
    EditCodiceCliente->installEventFilter(this);
}

TFrameOrdFEdit2::~TFrameOrdFEdit2() { TimerPagamento.stop(); }

bool TFrameOrdFEdit2::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditCodiceCliente) {
        if (e->type() == QEvent::FocusOut) plat::runGuarded([this] { EditCodiceFornitoreExit(); }, this);
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                plat::runGuarded([this] { EditCodiceFornitoreExit(); }, this);
                focusNextChild();
                return true;
            }
        }
    }
    return plat::Frame::eventFilter(o, e);
}

// ---------------------------------------------------------------- operations of the window

void TFrameOrdFEdit2::Inizializza()
{
    CollegaAusiliari(ctx(), Transazione2, QueryAux1, QueryAux2);
    ComboOperatore->clear();
    ComboCodOperatore = {QString()};
    QStringList descrizioni{QString()};
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT CODICE, DESCRIZIONE FROM OPERATOR ORDER BY DESCRIZIONE"), {});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) {
        ComboCodOperatore << QueryAux1.field(0)->asString();
        descrizioni << QueryAux1.field(1)->asString();
    }
    QueryAux1.close();
    ComboOperatore->addItems(descrizioni);
    ButtonScadenze->setVisible(acceso(impostazione(QStringLiteral("AbilitaScadOrdF"))));
    ModoContabScad = acceso(impostazione(QStringLiteral("ModoContabScad")));
    PanelStampato->setEnabled(acceso(impostazione(QStringLiteral("ConsentiManAvanzDDTFatt"), true)));
}

void TFrameOrdFEdit2::selezionaOperatore(const QString& codice)
{
    const int i = codice.isEmpty() ? -1 : ComboCodOperatore.indexOf(codice.trimmed());
    ComboOperatore->setCurrentIndex(i > 0 ? i : 0);
}

void TFrameOrdFEdit2::SettaPerInserimento(const QString& id)
{
    svuotaControlli();
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT DATADOCUMENTO, NDOCUMENTO, LINEA, OPERATORE FROM ORDF WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id.toLongLong()}});
    // Read whole before the boxes change: the line's picture reads on the
    // same query.
    QueryAux1.open();
    const bool trovato = !QueryAux1.eof();
    QDate data;
    QString numero, linea, operatore;
    if (trovato) {
        data = QueryAux1.field(0)->asDate();
        numero = QueryAux1.field(1)->asString();
        linea = QueryAux1.field(2)->asString();
        operatore = QueryAux1.field(3)->isNull() ? QString() : QueryAux1.field(3)->asString();
    }
    QueryAux1.close();
    if (trovato) {
        EditDataDocumento->setText(data.isValid() ? plat::dateToStr(data) : QString());
        EditNDocumento->setText(numero);
        EditLinea->setText(linea);
        selezionaOperatore(operatore);
    }
    EditID->setText(id);
    FornitoreAgganciato.clear();
    Valuta = {};
    CaricaTipiDocumento();
    propostaTipoLinea();
    DecodificaTipoDocumento();
}

void TFrameOrdFEdit2::SettaPerEditazione()
{
    EditDataDocumento->setText(campo("DATADOCUMENTO"));
    EditNDocumento->setText(campo("NDOCUMENTO"));
    EditID->setText(campo("ID"));
    EditLinea->setText(campo("LINEA"));
    CaricaTipiDocumento();
    ComboTipoDoc->setCurrentIndex(std::max(0, ComboTipoDoc->findText(campo("TIPODOCUMENTO"), Qt::MatchExactly)));
    DecodificaTipoDocumento();
    // The stored supplier counts as hooked: leaving its unchanged box
    // never replaces the order's payment or asks for its currency.
    EditCodiceFornitore->setText(campo("CODICECLIENTE"));
    FornitoreAgganciato = EditCodiceFornitore->text();
    selezionaOperatore(campo("OPERATORE"));
    const std::pair<QLineEdit*, const char*> caselle[] = {
        {EditDataConsegna, "DATACONSEGNA"},
        {EditPagamento, "CODICEPAGAMENTO"},
        {EditCodiceBanca, "CODICEBANCA"},
        {EditBanca, "BANCA"},
        {EditCodiceBancaABI, "CODICEBANCAABI"},
        {EditCodiceSportelloCAB, "CODICESPORTELLOCAB"},
        {EditContoCorrente, "NCONTOCORRENTE"},
        {EditDecorrenzaPagamento, "DECORRENZAPAGAMENTO"},
        {EditIBAN, "CODICEIBAN"},
    };
    for (const auto& [e, colonna] : caselle) e->setText(campo(colonna));
    MemoNote->setPlainText(campo("NOTE"));
    Valuta = {campo("MOSTRAINVALUTA"), campo("DIVISA"), campo("CAMBIO")};
    CheckNoEcommerce->setChecked(acceso(campo("NOECOMMERCE")));
    CheckStampato->setChecked(acceso(campo("STAMPATO")));
    const QString totale = campo("TOTALEIMPONIBILE");
    double valoreTotale = 0;
    EditTotale->setText(plat::strToFloat(totale, valoreTotale) ? FormattaNumeroFormato(QStringLiteral("0.00"), valoreTotale)
                                                              : totale);
}

void TFrameOrdFEdit2::AbilitaControlli(bool abilita)
{
    for (QPushButton* b : {ButtonMemorizza, ButtonAnnulla, ButtonDataNumero, ButtonCodiceCliente, ButtonTesto,
                           ButtonEditaCliente, ButtonTipoDoc, ButtonPagamento})
        b->setEnabled(abilita);
}

void TFrameOrdFEdit2::CaricaTipiDocumento() { caricaTipiLinea(ComboTipoDocCauTrasDef); }

void TFrameOrdFEdit2::DecodificaTipoDocumento() { decodificaTipo(); }

void TFrameOrdFEdit2::DecodificaPagamento()
{
    TimerPagamento.stop();
    StaticPagamento->setText(descrizionePagamento(EditPagamento->text()));
}

void TFrameOrdFEdit2::DecodificaBanca()
{
    // Banks are keyed by whole numbers: any other code names none.
    const std::optional<int> codice = CodiceIntero(EditCodiceBanca->text());
    if (!ctx() || !codice) return;
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT DESCRIZIONE, CODICEBANCAABI, CODICESPORTELLOCAB, CONTO FROM BANCHE WHERE CODICE = :C"),
                      {{QStringLiteral("C"), *codice}});
    QueryAux1.open();
    if (!QueryAux1.eof()) {
        QLineEdit* caselle[] = {EditBanca, EditCodiceBancaABI, EditCodiceSportelloCAB, EditContoCorrente};
        for (int i = 0; i < 4; ++i)
            caselle[i]->setText(QueryAux1.field(i)->isNull() ? QString() : QueryAux1.field(i)->asString());
    }
    QueryAux1.close();
}

// ---------------------------------------------------------------- supplier

void TFrameOrdFEdit2::EditCodiceFornitoreChange()
{
    fornitore_.Svuota();
    TimerCodiceFornitore.stop();
    TimerCodiceFornitore.start();
}

void TFrameOrdFEdit2::TimerCodiceFornitoreTimer()
{
    TimerCodiceFornitore.stop();
    const QString codice = EditCodiceFornitore->text();
    if (codice.isEmpty() || !ctx()) return;
    NuovaLettura(Transazione2, QueryAux2);
    DecodificaSoggetto(QueryAux2, QStringLiteral("FORNITO"), codice, fornitore_);
}

void TFrameOrdFEdit2::EditCodiceFornitoreExit()
{
    if (inUscita_) return;   // a question of the hook takes the focus away
    TRientro rientro(inUscita_);
    const QString codice = EditCodiceFornitore->text();
    if (codice.isEmpty() || codice == FornitoreAgganciato) return;
    AgganciaFornitore();
}

void TFrameOrdFEdit2::AgganciaFornitore()
{
    TRientro rientro(inUscita_);
    const QString codice = EditCodiceFornitore->text();
    FornitoreAgganciato = codice;
    if (!ctx()) return;
    const bool sopra = impostazione(QStringLiteral("TipoAssCliForDoc")) == QLatin1String("SOVRASTANTE");
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT A.INFO7, D.DESCRIZIONE, D.CAMBIO, A.CODICEPAGAMENTO FROM FORNITO A "
                                     "LEFT JOIN DIVISE D ON CAST(D.CODICE AS VARCHAR(20)) = A.INFO7 WHERE A.CODICE = :C"),
                      {{QStringLiteral("C"), codice}});
    QueryAux1.open();
    if (QueryAux1.eof()) {
        QueryAux1.close();
        Avviso(QStringLiteral("Attenzione: impostato codice fornitore inesistente"));
        return;
    }
    auto t = [this](int i) { return QueryAux1.field(i)->isNull() ? QString() : QueryAux1.field(i)->asString().trimmed(); };
    const QString divisa = t(0), descrizione = t(1), cambio = t(2), pagamento = t(3);
    QueryAux1.close();
    if (EditPagamento->text().isEmpty() || sopra) EditPagamento->setText(pagamento);
    proponiValuta(Valuta, sopra, divisa, descrizione, cambio);
}

void TFrameOrdFEdit2::ButtonCodiceFornitoreClick()
{
    scegliParte(EditCodiceFornitore, Finestre::RicercaFornitore, [this] { AgganciaFornitore(); });
}

void TFrameOrdFEdit2::ButtonEditaFornitoreClick()
{
    editaParte(EditCodiceFornitore, Finestre::RicercaFornitore, QStringLiteral("Attenzione: codice fornitore inesistente"),
               [this] { AgganciaFornitore(); }, [this] { EditCodiceFornitoreChange(); });
}

// ---------------------------------------------------------------- payment, bank, notes

void TFrameOrdFEdit2::ButtonPagamentoClick()
{
    EditPagamento->setFocus();
    TDataModuleAzinel* azinel = ModuloDocumenti ? ModuloDocumenti->ModuloAzinel : nullptr;
    if (!ModoContabScad && azinel && azinel->FunzioneEsternaAbilitata(5)) {
        EditPagamento->setText(azinel->RicercaPagamentEst(EditPagamento->text()));
        return;
    }
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("PAGAMENT"), ModuloDocumenti ? ModuloDocumenti->CodiceProgetto : 202,
                   kSituazionePagamento, kGrigliaPagamento,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")}, {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), EditPagamento->text());
    QString risposta;
    if (ctx() && EseguiRicerca(r, ctx()->GetNumUser(), risposta) && !risposta.isEmpty()) EditPagamento->setText(risposta);
    EditPagamento->setFocus();
}

void TFrameOrdFEdit2::ButtonBancaClick()
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("BANCHE"), ModuloDocumenti ? ModuloDocumenti->CodiceProgetto : 202, kSituazioneBanca,
                   kGrigliaBanca,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("CONTO"), QStringLiteral("Conto")},
                    {QStringLiteral("DESCRIZIONEESTESA"), QStringLiteral("Descr. Est.")},
                    {QStringLiteral("CODICEBANCAABI"), QStringLiteral("Cod. Banca ABI")},
                    {QStringLiteral("CODICESPORTELLOCAB"), QStringLiteral("Cod. Sport. CAB")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), EditCodiceBanca->text());
    QString risposta;
    if (!ctx() || !EseguiRicerca(r, ctx()->GetNumUser(), risposta) || risposta.isEmpty()) return;
    for (QLineEdit* e : {EditCodiceBancaABI, EditCodiceSportelloCAB, EditContoCorrente, EditBanca}) e->clear();
    EditCodiceBanca->setText(risposta);
    DecodificaBanca();
}

void TFrameOrdFEdit2::ButtonNoteClick()
{
    TNoteForm f(this, MemoNote->toPlainText(), QStringLiteral("Note"), QStringLiteral("Note:"), false);
    if (f.showModal() == plat::mrOk) MemoNote->setPlainText(f.MemoNote->toPlainText());
}

// ---------------------------------------------------------------- date and number

bool TFrameOrdFEdit2::scadenzePresenti(const QString& data, const QString& numero, const QString& fornitore)
{
    if (!ModoContabScad || ButtonScadenze->isHidden() || fornitore.isEmpty() || !ModuloDocumenti) return false;
    return ModuloDocumenti->VerificaEsistenzaScadOrdFor(data, numero, EditLinea->text(), fornitore);
}

void TFrameOrdFEdit2::ButtonDataNumeroClick()
{
    cambiaDataNumero(scadenzePresenti(EditDataDocumento->text(), EditNDocumento->text(), EditCodiceFornitore->text()),
                     [this](TCambioDataNumDocForm& f) { return VerificaDataNumero(f); });
}

bool TFrameOrdFEdit2::VerificaDataNumero(TCambioDataNumDocForm& f)
{
    const QString data = f.EditDataDoc->text();
    return numeroLibero(QStringLiteral("ORDF"), DataONull(DataDigitata(data)), data, f.EditNumeroDoc->text(),
                        EditID->text(), EditLinea->text(), true);
}

// ---------------------------------------------------------------- store

bool TFrameOrdFEdit2::Memorizza(const QString& id, TModoTestata modo)
{
    if (QWidget* w = focusWidget(); w && isAncestorOf(w) && w != EditCodiceFornitore) focusNextChild();
    if (dataNonValida(EditDataConsegna->text())) {
        Avviso(QStringLiteral("Specificare una data valida per \"Data Cons.\""));
        EditDataConsegna->setFocus();
        return false;
    }
    if (dataNonValida(EditDecorrenzaPagamento->text())) {
        Avviso(QStringLiteral("Specificare una data valida per \"Decorr. Pag.\""));
        EditDecorrenzaPagamento->setFocus();
        return false;
    }
    if (TipoSelezionato().isEmpty()) {
        Avviso(QString::fromUtf8("Attenzione: è necessario specificare un tipo documento"));
        ComboTipoDoc->setFocus();
        return false;
    }
    if (modo == TModoTestata::Modifica &&
        scadenzePresenti(campo("DATADOCUMENTO"), campo("NDOCUMENTO"), campo("CODICECLIENTE"))) {
        const auto data = [](const QString& s) {
            const QDate d = DataDigitata(s);
            return d.isValid() ? plat::dateToStr(d) : s.trimmed();
        };
        const TRiferimentiScadOrdF ora{EditCodiceFornitore->text(), EditCodiceBanca->text(),  EditBanca->text(),
                                       EditCodiceBancaABI->text(),  EditCodiceSportelloCAB->text(),
                                       EditContoCorrente->text(),   EditPagamento->text(),
                                       data(EditDecorrenzaPagamento->text())};
        const TRiferimentiScadOrdF memorizzati{campo("CODICECLIENTE"), campo("CODICEBANCA"),       campo("BANCA"),
                                               campo("CODICEBANCAABI"), campo("CODICESPORTELLOCAB"),
                                               campo("NCONTOCORRENTE"), campo("CODICEPAGAMENTO"),
                                               data(campo("DECORRENZAPAGAMENTO"))};
        const QString motivo = CambioVietatoDaScadenze(ora, memorizzati);
        if (!motivo.isEmpty()) {
            Avviso(QStringLiteral("Attenzione: sono presenti delle scadenze.\r") + motivo);
            return false;
        }
    }
    const int i = ComboTipoDoc->currentIndex();
    const QString proposta = i >= 0 && i < ComboTipoDocCauTrasDef.size() ? ComboTipoDocCauTrasDef[i] : QString();
    bool conCausale = false;
    switch (CausaleTestataOrdF(modo, proposta, modo == TModoTestata::Modifica ? campo("CAUSALETRASPORTO") : QString(),
                               TipoSelezionato(), campo("TIPODOCUMENTO"))) {
    case TCausaleTestataOrdF::Scrivi:
        conCausale = true;
        break;
    case TCausaleTestataOrdF::Chiedi:
        conCausale = Conferma(QStringLiteral("Attenzione: il tipo documento selezionato propone una causale trasporto "
                                             "differente da quella attualmente associata al documento. Cambiare la causale?"));
        break;
    case TCausaleTestataOrdF::Lascia:
        break;
    }
    // A pending exit of the supplier box hooks the supplier first.
    if (EditCodiceFornitore->hasFocus()) EditCodiceFornitoreExit();
    if (ModuloDocumenti && !ModuloDocumenti->TipoDocCorrente.isEmpty()) ModuloDocumenti->TipoDocCorrente = TipoSelezionato();
    return scrivi(id, modo, conCausale);
}

bool TFrameOrdFEdit2::scrivi(const QString& id, TModoTestata modo, bool conCausale)
{
    const int i = ComboTipoDoc->currentIndex();
    const int o = ComboOperatore->currentIndex();
    TColonneTestata colonne;
    auto metti = [&colonne](const char* colonna, const QVariant& valore) { colonne.Metti(colonna, valore); };
    metti("DATADOCUMENTO", DataONull(EditDataDocumento->text()));
    metti("NDOCUMENTO", TestoTalQuale(EditNDocumento->text()));
    metti("TIPODOCUMENTO", TestoTalQuale(TipoSelezionato()));
    metti("CODICECLIENTE", TestoTalQuale(EditCodiceFornitore->text()));
    if (conCausale) metti("CAUSALETRASPORTO", TestoTalQuale(ComboTipoDocCauTrasDef.value(i)));
    metti("OPERATORE", o > 0 && o < ComboCodOperatore.size() ? NumeroONull(ComboCodOperatore[o]) : QVariant());
    metti("DATACONSEGNA", DataONull(EditDataConsegna->text()));
    metti("CODICEPAGAMENTO", TestoTalQuale(EditPagamento->text()));
    metti("CODICEBANCA", TestoTalQuale(EditCodiceBanca->text()));
    metti("BANCA", TestoONull(EditBanca->text()));
    metti("CODICEBANCAABI", TestoTalQuale(EditCodiceBancaABI->text()));
    metti("CODICESPORTELLOCAB", TestoTalQuale(EditCodiceSportelloCAB->text()));
    metti("NCONTOCORRENTE", TestoONull(EditContoCorrente->text()));
    metti("DECORRENZAPAGAMENTO", DataONull(EditDecorrenzaPagamento->text()));
    metti("CODICEIBAN", TestoONull(EditIBAN->text()));
    metti("NOTE", TestoONull(MemoNote->toPlainText()));
    metti("MOSTRAINVALUTA", TestoTalQuale(Valuta.MostraInValuta));
    metti("DIVISA", TestoTalQuale(Valuta.Divisa));
    metti("CAMBIO", NumeroONull(Valuta.Cambio, true));
    metti("NOECOMMERCE", CheckNoEcommerce->isChecked() ? 1 : 0);
    if (PanelStampato->isEnabled()) metti("STAMPATO", CheckStampato->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    return memorizzaTestata(colonne, QStringLiteral("ORDF"), id, modo);
}

} // namespace warf
