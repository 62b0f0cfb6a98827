/*
 * Shows the supplier order the list stands on and builds that list's SELECT. The constructor
 * creates the widgets, binding the record's fields by column name; Inizializza then loads
 * operators, lines and settings, and selects the line last, when all that the list depends on is
 * in place. When the list moves, EditIDChange refreshes what derives from the order, while the
 * supplier and payment codes start timers whose slots look up the descriptions, so passing quickly
 * over many orders does not run a lookup for each one. Operators are the exception: they are
 * decoded at once from two lists held in memory.
 */
#include "documents/supplier_orders/list/FrameOrdFEdit1.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/core/dialogs/Allegati.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/util/Testo.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

// Exactly "1" switches a setting on; an empty text, "0" or "1" with a blank beside it all count as
// off.
bool acceso(const QString& valore) { return valore == QLatin1String("1"); }

// The orders list's columns after the header's shared ones, in their order.
const char* const kColonne[] = {
    "DATACONSEGNA", "SETTIMANACONSEGNA", "OPERATORE", "INFO1", "INFO2", "CODICEIBAN", "NOECOMMERCE", "SERDOC",
};

} // namespace

// Adds up in long double and rounds once, at the end. Groups {22, 100} and {4, 25} give 122 + 26 =
// 148. Two groups {10, 0.05} give 0.055 + 0.055 = 0.11, where rounding each group first would give
// 0.12. With no groups the result is 0.
double TotaleIvato(const std::vector<TAliquotaImponibile>& gruppi)
{
    long double totale = 0;
    // The literal 100.0L carries the division, the product and the sum in long double; a plain
    // 100.0 would do the division and product in double before adding to the total.
    for (const TAliquotaImponibile& g : gruppi) totale += g.Imponibile + g.Imponibile / 100.0L * g.Aliquota;
    return Arrotonda(2, totale);
}

// ---------------------------------------------------------------- construction

TFrameOrdFEdit1::TFrameOrdFEdit1(QWidget* parent) : TFrameListaDocumento(parent)
{
    setObjectName(QStringLiteral("FrameOrdFEdit1"));
    // Both timers are one-shot, so a start gives one run at most. TimerScad gets no slot in this
    // constructor, while TimerPagamento is tied to its decoder just below.
    for (QTimer* t : {&TimerPagamento, &TimerScad}) {
        t->setInterval(400);
        t->setSingleShot(true);
        // The timers are members that also have the frame as parent. This is sound because members
        // are destroyed before the QObject base deletes its children, and a destroyed timer takes
        // itself off its parent's list.
        t->setParent(this);
    }
    collegaDecodifica(TimerPagamento, [this] { TimerPagamentoTimer(); });
    EtichetteCliente.ConCivico = true;

    // Filters, the current order and its supplier, decoded.
    QHBoxLayout* principale = nullptr;
    // The grid row is carried through the whole constructor: each block places its widgets on row
    // r and then moves it on, so a block inserted in the middle shifts all those after it without
    // renumbering.
    int r = 0;
    // This call has to come first: it supplies the grid used by every block below and the
    // principale layout that the command column needs further down.
    QGridLayout* g = creaTestaPagina(principale, r, ButtonTipoDoc, "ButtonTipoDoc", QStringLiteral("Tipo Doc."),
                                     ButtonDataDocumento, QStringLiteral("Fornitore"));
    // The shared widgets keep their member names but take supplier object names, so a search by
    // object name has to use the Fornitore form. EditCodiceFornitore in the header is a reference
    // to the same pointer, not a second field.
    ButtonCodiceCliente->setObjectName(QStringLiteral("ButtonCodiceFornitore"));
    EditCodiceCliente->setObjectName(QStringLiteral("EditCodiceFornitore"));

    // Payment and bank.
    EditPagamento = nuovoCampo("EditPagamento", "CODICEPAGAMENTO");
    StaticPagamento = nuovaEtichetta("StaticPagamento");
    EditDecorrenza = nuovoCampo("EditDecorrenza", "DECORRENZAPAGAMENTO");
    g->addWidget(new QLabel(QStringLiteral("Pagamento"), this), r, 0);
    g->addWidget(EditPagamento, r, 1);
    g->addWidget(StaticPagamento, r, 2, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Decorrenza"), this), r, 5);
    g->addWidget(EditDecorrenza, r, 6);
    ++r;
    EditCodiceBanca = nuovoCampo("EditCodiceBanca", "CODICEBANCA");
    EditBanca = nuovoCampo("EditBanca", "BANCA");
    EditAbi = nuovoCampo("EditAbi", "CODICEBANCAABI");
    EditCab = nuovoCampo("EditCab", "CODICESPORTELLOCAB");
    g->addWidget(new QLabel(QStringLiteral("Banca"), this), r, 0);
    g->addWidget(EditCodiceBanca, r, 1);
    g->addWidget(EditBanca, r, 2, 1, 3);
    g->addWidget(EditAbi, r, 5);
    g->addWidget(EditCab, r, 6);
    ++r;
    EditContoCorrente = nuovoCampo("EditContoCorrente", "NCONTOCORRENTE");
    EditIban = nuovoCampo("EditIban", "CODICEIBAN");
    g->addWidget(new QLabel(QStringLiteral("C/C"), this), r, 0);
    g->addWidget(EditContoCorrente, r, 1);
    g->addWidget(new QLabel(QStringLiteral("IBAN"), this), r, 2);
    g->addWidget(EditIban, r, 3, 1, 3);
    ++r;

    // Notes.
    creaNote(g, r);

    // Delivery, taxable total, operator, warehouse, instalments.
    EditDataConsegna = nuovoCampo("EditDataConsegna", "DATACONSEGNA");
    EditTotale = nuovoCampo("EditTotale", "TOTALEIMPONIBILE");
    LabelImportoScad = nuovaEtichetta("LabelImportoScad");
    g->addWidget(new QLabel(QStringLiteral("Data Consegna"), this), r, 0);
    g->addWidget(EditDataConsegna, r, 1);
    g->addWidget(new QLabel(QStringLiteral("Tot. imp."), this), r, 2);
    g->addWidget(EditTotale, r, 3);
    g->addWidget(LabelImportoScad, r, 4, 1, 3);
    ++r;
    // The code itself is not placed in the grid: it is watched for changes, and the page shows the
    // description in StaticOperatore instead.
    EditCodiceOperatore = nuovoSeguito("EditCodiceOperatore", "OPERATORE");
    StaticOperatore = nuovaEtichetta("StaticOperatore");
    LabelMag = nuovaEtichetta("LabelMag");
    LabelMag->setStyleSheet(QStringLiteral("color: teal; font-weight: bold;"));
    g->addWidget(new QLabel(QStringLiteral("Operatore"), this), r, 0);
    g->addWidget(StaticOperatore, r, 1, 1, 2);
    g->addWidget(LabelMag, r, 3, 1, 4);
    ++r;

    // Switches and the commitment state.
    CheckStampato = nuovaSpunta("CheckStampato", QStringLiteral("Stampato"), "STAMPATO");
    CheckFatturato = nuovaSpunta("CheckFatturato", QStringLiteral("Ricevuto"), "FATTURATO");
    CheckNoEcommerce = nuovaSpunta("CheckNoEcommerce", QStringLiteral("No e-commerce"), "NOECOMMERCE");
    // The bold style is handed over as a function because the SCARICATO field does not exist yet;
    // it is made when first shown or reached, and can be styled only then.
    g->addWidget(creaImpegno(CheckScaricato, DBTextScaricato, PanelDBTextScaricato,
                             [](plat::DBEdit& e) { e.setStyleSheet(QStringLiteral("font-weight: bold;")); }),
                 r, 0, 1, 2);
    g->addWidget(CheckStampato, r, 2);
    g->addWidget(CheckFatturato, r, 3);
    g->addWidget(CheckNoEcommerce, r, 4);
    ++r;

    // Attachments and QR code.
    creaAllegati(g, r, 5);
    PanelQRCode = creaPannelloQR();
    g->addWidget(PanelQRCode, r, 6);
    ++r;

    // The buttons beside the record.
    ButtonTesto = nuovoPulsante("ButtonTesto", QStringLiteral("&3.Testo"));
    CheckTestoRapido = new QCheckBox(QStringLiteral("testo rapido"), this);
    CheckTestoRapido->setObjectName(QStringLiteral("CheckTestoRapido"));
    ButtonConsultaFornitore = nuovoPulsante("ButtonConsultaFornitore", QStringLiteral("&2.Consulta for."));
    ButtonPagina2 = nuovoPulsante("ButtonPagina2", QStringLiteral("&4.Pagina 2"));
    ButtonExport = nuovoPulsante("ButtonExport", QStringLiteral("&5.Export"));
    ButtonScadenze = nuovoPulsante("ButtonScadenze", QStringLiteral("Scadenze"));
    // Hidden until Inizializza has read the setting that may show it; the same holds for
    // ButtonAcqDaQuasso and ButtonProduzione below.
    ButtonScadenze->hide();
    {
        auto* l = new QHBoxLayout;
        // The element type is spelled out because the list mixes push buttons and a check box,
        // from which the compiler could not deduce one common pointer type.
        for (QWidget* w : std::initializer_list<QWidget*>{ButtonTesto, CheckTestoRapido, ButtonConsultaFornitore,
                                                          ButtonPagina2, ButtonExport, ButtonScadenze})
            l->addWidget(w);
        l->addStretch(1);
        g->addLayout(l, r, 0, 1, 8);
    }
    ++r;
    // The empty row after the last one takes the spare height, so the rows above stay together at
    // the top when the window grows.
    g->setRowStretch(r, 1);

    // The command column.
    QBoxLayout* destra = nullptr;
    PanelPulsanti = creaColonnaComandi(principale, "PanelPulsanti", destra);
    // The lambda holds destra by reference. It is null until creaColonnaComandi has set it, so no
    // command may be created before that call.
    auto comando = [&](const char* nome, const QString& testo) { return nuovoComando(destra, nome, testo, PanelPulsanti); };
    creaComandiDocumento(destra, PanelPulsanti,
                         {&ButtonNuovo, &ButtonEdit, &ButtonElimina, &ButtonRicerche, &ButtonImpegnaMagazzino,
                          &ButtonVisualizza, &ButtonStampa},
                         "ButtonImpegnaMagazzino", QStringLiteral("Imp. Ma&g."));
    ButtonStampa2 = comando("ButtonStampa2", QStringLiteral("Stampa 2"));
    ButtonStampaEticArt = comando("ButtonStampaEticArt", QStringLiteral("Stampa Etic. &Art."));
    ButtonAcqDaQuasso = comando("ButtonAcqDaQuasso", QStringLiteral("Acq. da Quasso"));
    ButtonProduzione = comando("ButtonProduzione", QStringLiteral("Produzione"));
    chiudiColonnaComandi(destra, PanelPulsanti, ButtonChiudi, ButtonAggiorna);
    ButtonAcqDaQuasso->hide();
    ButtonProduzione->hide();

    connect(ButtonTipoDoc, &QPushButton::clicked, this, [] {});
    connect(ButtonConsultaFornitore, &QPushButton::clicked, this, [this] { ButtonConsultaFornitoreClick(); });
    connect(ButtonNote, &QPushButton::clicked, this, [this] { ButtonNoteClick(); });

    // The record's fields that drive the decoders.
    connect(EditCodiceCliente, &QLineEdit::textChanged, this, [this] {
        EtichetteCliente.Svuota();
        riparti(TimerCodiceCliente);
    });
    connect(EditPagamento, &QLineEdit::textChanged, this, [this] {
        StaticPagamento->clear();
        riparti(TimerPagamento);
    });
    // Looks the code up in memory, with no timer or query. The position found in the codes is used
    // in the descriptions: the code at position 1 shows the second description. An empty code or
    // one not found gives -1 and a blank label, and the size check covers lists of different
    // length.
    connect(EditCodiceOperatore, &plat::FieldWatch::textChanged, this, [this](const QString& codice) {
        const int i = codice.isEmpty() ? -1 : ComboCodOperatori.indexOf(codice);
        StaticOperatore->setText(i >= 0 && i < ComboOperatori.size() ? ComboOperatori.at(i) : QString());
    });

    // The popup: its commands are the window's.
    PopupMenuOrdF1 = creaPopup("PopupMenuOrdF1");
    MostraTotaleDaPagare = PopupMenuOrdF1->addAction(QStringLiteral("Mostra totale da pagare"));
    RiportaTotaleDaPagareNelleNote = PopupMenuOrdF1->addAction(QStringLiteral("Riporta totale da pagare nelle note"));
    ImpostaFraseNote = PopupMenuOrdF1->addAction(QStringLiteral("Imposta frase note"));
    PopupMenuOrdF1->addSeparator();
    InserisciNelPlanner = PopupMenuOrdF1->addAction(QStringLiteral("Inserisci nel planner"));
    PopupMenuOrdF1->addSeparator();
    CopiaOrdineFornitoreInRitaglio = PopupMenuOrdF1->addAction(QStringLiteral("&Copia ordine fornitore in ritaglio"));
    IncollaOrdineFornitoreDaRitaglio = PopupMenuOrdF1->addAction(QStringLiteral("&Incolla ordine fornitore da ritaglio"));
}

// smonta is called from the body, while the timers, lists and other members of this class still
// exist; they are destroyed as soon as the body ends, before the base class's destructor runs.
TFrameOrdFEdit1::~TFrameOrdFEdit1() { smonta(); }

// Tells the shared list page what is particular to supplier orders: table, line type, attachment
// type, QR code settings and the message for no selection. The shared code reads these values
// instead of testing which document it is showing.
TPoliticaLista TFrameOrdFEdit1::Politica() const
{
    TPoliticaLista p;
    p.TipoLinea = QStringLiteral("ORDF");
    p.TabellaTestata = QStringLiteral("ORDF");
    // This and the next are pointers to members, not values: they name what to use and need a data
    // module object before anything can be read through them.
    p.UltimaLinea = &TDataModuleLert::UltimaLineaORDF;
    p.TipoDocumento = &TDataModuleLert::TipoDocDefaultORDF;
    p.TipoAllegati = QStringLiteral("OrdF");
    p.DescrizioneAllegati = QStringLiteral("Ord. F del ");
    // The header keeps the supplier in CODICECLIENTE.
    p.ClienteAllegati.clear();
    p.FornitoreAllegati = QStringLiteral("CODICECLIENTE");
    p.FileQR = QStringLiteral("qr_ordfor.bmp");
    p.ChiaveQR = QStringLiteral("ViewQRCodeIniExp_OrdF");
    p.SenzaDocumento = QStringLiteral("Selezionare un ordine fornitore");
    return p;
}

// ---------------------------------------------------------------- set-up

void TFrameOrdFEdit1::Inizializza()
{
    TTabXForm* c = ctx();
    // A later call of Inizializza lifts the mark left by DisabilitaEditazione, so editing has to
    // be disabled after the set-up, not before it.
    EditazioneDisabilitata = false;
    InizializzaLista();

    // The operators, codes and descriptions at the same positions.
    ComboCodOperatori.clear();
    // The two lists are filled and cleared together, since the operator's label relies on equal
    // positions.
    ComboOperatori.clear();
    // A short read of a settings table, as the lines' and the departures':
    // prepared once for the attachment, not at every opening.
    plat::Statement* st = nullptr;
    // A failed read does not stop the page from opening. Both lists are emptied again, so rows
    // read before the failure do not leave a partial set of operators; st is still null when the
    // failure came before a statement was obtained.
    try {
        st = &LetturaLinee(QueryAux1, QStringLiteral("SELECT CODICE,DESCRIZIONE FROM OPERATOR ORDER BY DESCRIZIONE"));
        for (st->execQuery(); !st->eof(); st->next()) {
            // Codes are trimmed because the lookup compares whole strings: a value padded with
            // blanks by a fixed-width column would not match the field's code.
            ComboCodOperatori << st->field(0).asString().trimmed();
            ComboOperatori << st->field(1).asString();
        }
        st->close();
    } catch (const std::exception&) {
        // Without the operators' table the operator shows no name.
        if (st) st->close();
        ComboCodOperatori.clear();
        ComboOperatori.clear();
    }
    CaricaLinee();

    // The settings the buttons follow, in one read: the window's reading of
    // its opening, else one of the frame's own.
    const TImpostazioniApertura tabx(*this, Impostazioni());
    // An empty report name means there is no second print: the button is disabled here, and
    // AbilitaControlli checks the same setting so that it does not enable it again.
    const QString report2 = tabx("ReportStampa2ORDF");
    if (!report2.isEmpty()) {
        const QString titolo = tabx("TitoloStampa2ORDF");
        // Without a title of its own the button keeps the caption given in the constructor.
        if (!titolo.isEmpty()) ButtonStampa2->setText(titolo);
    } else {
        ButtonStampa2->setEnabled(false);
    }
    ButtonScadenze->setVisible(acceso(tabx("AbilitaScadOrdF")));
    ButtonAcqDaQuasso->setVisible(acceso(tabx("AcqDaQuasso", true)));
    // Applied before AllegatiAttivi is asked on the next line, as the QR code panel is hidden
    // whenever attachments are off.
    SenzaAllegati(acceso(tabx("DisabilitaAllegatiDoc")));
    if (!AllegatiAttivi()) PanelQRCode->hide();
    ButtonProduzione->setVisible(acceso(tabx("AbilitaProduzSerDoc")));

    // The data module's current order line, and the list on it.
    SelezionaLinea(ModuloDocumenti ? ModuloDocumenti->UltimaLineaORDF : QString());
}

// Keep these names in step with the keys read in Inizializza and AbilitaControlli: a window that
// reads the settings in advance takes its list from here.
QStringList TFrameOrdFEdit1::Impostazioni()
{
    // "AcqDaQuasso" is the user's own (read per user).
    return {QStringLiteral("ReportStampa2ORDF"), QStringLiteral("TitoloStampa2ORDF"), QStringLiteral("AbilitaScadOrdF"),
            QStringLiteral("DisabilitaAllegatiDoc"), QStringLiteral("AbilitaProduzSerDoc"), QStringLiteral("AcqDaQuasso")};
}

// Handles two groups. The editing buttons follow abilita unless editing was disabled; printing,
// search, closing and the like follow it in both cases. After DisabilitaEditazione, a call with
// true enables ButtonStampa again but leaves ButtonNuovo disabled.
void TFrameOrdFEdit1::AbilitaControlli(bool abilita)
{
    if (!EditazioneDisabilitata) {
        for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonImpegnaMagazzino, ButtonPagina2,
                               ButtonConsultaFornitore})
            b->setEnabled(abilita);
        // The context is tested first, so the setting is not asked for before the window has
        // supplied one.
        if (ctx() && !impostazioneApertura("ReportStampa2ORDF").isEmpty()) ButtonStampa2->setEnabled(abilita);
    }
    for (QPushButton* b : {ButtonStampa, ButtonVisualizza, ButtonRicerche, ButtonChiudi, ButtonTesto, ButtonExport,
                           ButtonDataDocumento, ButtonTipoDoc, ButtonProduzione})
        b->setEnabled(abilita);
}

void TFrameOrdFEdit1::DisabilitaEditazione()
{
    EditazioneDisabilitata = true;
    for (QPushButton* b : {ButtonNuovo, ButtonEdit, ButtonElimina, ButtonImpegnaMagazzino, ButtonPagina2,
                           ButtonConsultaFornitore})
        b->setEnabled(false);
    // The paste command changes an order as well. AbilitaControlli does not touch this action, so
    // it stays disabled without a check there.
    IncollaOrdineFornitoreDaRitaglio->setEnabled(false);
}

void TFrameOrdFEdit1::FormattaVisualizzazioneCampi() { formattaImportiTestata(); }

// ---------------------------------------------------------------- list SELECT

void TFrameOrdFEdit1::SQLSelectColonne(QStringList& sql, ParametriSql& parametri)
{
    // The shared header columns come first and kColonne after them, an order that code reading by
    // position would depend on. The LEFT JOIN keeps orders whose supplier code has no match in
    // FORNITO; they are listed with empty supplier columns.
    QStringList colonne;
    AggiungiColonneTestata(colonne, QStringLiteral("FORNITO"));
    AggiungiColonne(colonne, kColonne);
    ComponiSelect(sql, colonne);
    sql << QStringLiteral("FROM ORDF LEFT JOIN FORNITO ON") << QStringLiteral("(ORDF.CODICECLIENTE=FORNITO.CODICE)")
        << QStringLiteral("WHERE (ORDF.ID IS NOT NULL)");
    // Comes last because the WHERE has been opened just above: the line and document-type
    // conditions extend it, with their values passed through parametri.
    FiltriLineaTipo(sql, parametri);
}

// ---------------------------------------------------------------- current order

void TFrameOrdFEdit1::EditIDChange()
{
    mostraImpegno(CheckScaricato, PanelDBTextScaricato);
    mostraMagazzinoLinea(LabelMag, QStringLiteral("ORDF"));
    AllegatiDocumentoCambiato();
    // The amount belongs to the order just left, so it is cleared straight away, and the
    // instalment check waits for its timer.
    LabelImportoScad->clear();
    riparti(TimerScad);
}

// The database sums the rows by VAT rate and TotaleIvato adds the tax. Rows of 60 and 40 at 22%
// and one of 25 at 4% arrive as the groups {22, 100} and {4, 25}, which make 148. Without a
// current order or a context the result is 0, the same as for an order with no rows.
double TFrameOrdFEdit1::CalcolaTotaleDaPagare()
{
    if (!documentoCorrente() || !ctx()) return 0;
    std::vector<TAliquotaImponibile> gruppi;
    // Grouping is by rate, not by code, so two VAT codes with the same rate share a group. A row
    // whose code is missing from CODIVA gets rate 0 and still counts with its taxable amount.
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT COALESCE(B.ALIQUOTA,0) AS PERC_IVA,\nSUM(A.IMPORTO) AS IMPONIBILE\n"
                                     "FROM RIGHEORDF A LEFT JOIN CODIVA B ON\n(A.CODIVA=B.CODICE)\n"
                                     "WHERE A.CODICEDOCUMENTO = :ID\nGROUP BY 1\nORDER BY 2 DESC"),
                      {{QStringLiteral("ID"), campo(QStringLiteral("ID")).toLongLong()}});
    QueryAux1.open();
    for (; !QueryAux1.eof(); QueryAux1.next()) {
        const plat::Field* imponibile = QueryAux1.field(1);
        // SUM gives NULL when all the amounts in a group are NULL; it is taken as 0. The rate
        // needs no such test because of its COALESCE.
        gruppi.push_back({QueryAux1.field(0)->asFloat(), imponibile->isNull() ? 0.0 : imponibile->asFloat()});
    }
    QueryAux1.close();
    return TotaleIvato(gruppi);
}

// ---------------------------------------------------------------- decoders

void TFrameOrdFEdit1::TimerCodiceClienteTimer()
{
    // The slot can be called directly while the timer is still running; stopping it first avoids a
    // second lookup of the same code.
    TimerCodiceCliente.stop();
    EtichetteCliente.Svuota();
    const QString codice = EditCodiceCliente->text();
    if (codice.isEmpty() || !ctx()) return;
    nuovaLettura();
    DecodificaSoggetto(QueryAux2, QStringLiteral("FORNITO"), codice, EtichetteCliente);
}

void TFrameOrdFEdit1::TimerPagamentoTimer()
{
    TimerPagamento.stop();
    DecodificaPagamento();
}

void TFrameOrdFEdit1::DecodificaPagamento()
{
    // Cleared before the lookup, so a code without a description leaves a blank label and not the
    // previous payment's text.
    StaticPagamento->clear();
    if (const auto d = descrizionePagamento(EditPagamento->text())) StaticPagamento->setText(*d);
}

// ---------------------------------------------------------------- buttons

void TFrameOrdFEdit1::ButtonConsultaFornitoreClick()
{
    ConsultaCliFor(EditCodiceCliente->text(), true);
}

void TFrameOrdFEdit1::ButtonNoteClick() { mostraNote(); }

} // namespace warf
