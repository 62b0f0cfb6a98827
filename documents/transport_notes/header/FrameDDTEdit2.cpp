#include "documents/transport_notes/header/FrameDDTEdit2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/core/lert/DMLert.h"
#include "documents/core/tipidoc/TipiDocForm.h"
#include "documents/core/tipidoc/DialoghiTestata.h"
#include "framework/context/TabXForm.h"
#include "framework/db/AmbitoScrittura.h"
#include "framework/db/Schema.h"
#include "framework/ui/dialogs/EditData.h"
#include "framework/util/Testo.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

QString L(const char* s) { return QString::fromLatin1(s); }

const QColor clBackground(212, 208, 200);   // the colour of the read-only fields

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

bool acceso(const QString& valore) { return valore == QLatin1String("1"); }

// The empty text is written as NULL.
QVariant testoONullo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant testoAcutoONullo(const QString& s) { return testoONullo(ApiceAcuto(s)); }

// The date typed as day/month/year; an invalid (NULL) date when empty or
// not a date.
QDate dataDaTesto(const QString& s)
{
    const QDate d = TestoInData(s.trimmed());
    return DataImpostata(d) ? d : QDate();
}

// Leading decimal digits of the text, up to the first other character.
int cifreIniziali(const QString& s)
{
    int n = 0;
    while (n < s.length() && ECifra(s.at(n))) ++n;
    return n;
}

// A plain text edit that holds at most `massimo` characters.
void limita(QPlainTextEdit* m, int massimo)
{
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [m, massimo] {
        const QString t = m->toPlainText();
        if (t.length() > massimo) m->setPlainText(t.left(massimo));
    });
}

} // namespace

// ---------------------------------------------------------------- construction

TFrameDDTEdit2::TFrameDDTEdit2(QWidget* parent) : plat::Frame(parent)
{
    setObjectName(QStringLiteral("FrameDDTEdit2"));
    SourceDDT = new plat::DataSource(this);
    SourceDDT->setAutoEdit(false);

    auto pulsante = [&](QPushButton*& b, const char* nome, const QString& testo, QWidget* padre = nullptr) {
        b = new QPushButton(testo, padre ? padre : this);
        b->setObjectName(L(nome));
    };
    auto edit = [&](QLineEdit*& e, const char* nome, int massimo = 0, bool solaLettura = false, QWidget* padre = nullptr) {
        e = new QLineEdit(padre ? padre : this);
        e->setObjectName(L(nome));
        if (massimo > 0) e->setMaxLength(massimo);
        if (solaLettura) {
            e->setReadOnly(true);
            QPalette p = e->palette();
            p.setColor(QPalette::Base, clBackground);
            e->setPalette(p);
        }
    };
    auto check = [&](QCheckBox*& c, const char* nome, const QString& testo) {
        c = new QCheckBox(testo, this);
        c->setObjectName(L(nome));
    };
    auto pannello = [&](QWidget*& p, const char* nome) {
        p = new QWidget(this);
        p->setObjectName(L(nome));
        auto* l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        return l;
    };

    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(2, 2, 2, 2);

    // Save, cancel, help and quick rows.
    auto* barra = new QHBoxLayout;
    pulsante(ButtonMemorizza, "ButtonMemorizza", QStringLiteral("&Memorizza"));
    pulsante(ButtonAnnulla, "ButtonAnnulla", QStringLiteral("&Annulla"));
    pulsante(ButtonHelp, "ButtonHelp", QStringLiteral("?"));
    check(CheckTestoRapido, "CheckTestoRapido", QStringLiteral("Testo rapido"));
    barra->addWidget(ButtonMemorizza);
    barra->addWidget(ButtonAnnulla);
    barra->addWidget(ButtonHelp);
    barra->addWidget(CheckTestoRapido);
    barra->addStretch(1);
    principale->addLayout(barra);

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(3);
    g->setVerticalSpacing(1);
    principale->addLayout(g);
    int r = 0;

    // Date, number, ID and line.
    pulsante(ButtonDataDocumento, "ButtonDataDocumento", QStringLiteral("     &Data / Numero"));
    edit(EditDataDocumento, "EditDataDocumento", 10, true);
    edit(EditNDocumento, "EditNDocumento", 12, true);
    edit(EditID, "EditID", 0, true);
    pulsante(ButtonLinea, "ButtonLinea", QStringLiteral("Linea"));
    edit(EditLinea, "EditLinea", 10, true);
    g->addWidget(ButtonDataDocumento, r, 0);
    g->addWidget(EditDataDocumento, r, 1);
    g->addWidget(EditNDocumento, r, 2);
    g->addWidget(EditID, r, 3);
    g->addWidget(ButtonLinea, r, 4);
    g->addWidget(EditLinea, r, 5);
    ++r;

    // Document type.
    pulsante(ButtonTipoDoc, "ButtonTipoDoc", QStringLiteral("Tipo Doc."));
    ComboTipoDoc = new QComboBox(this);
    ComboTipoDoc->setObjectName(QStringLiteral("ComboTipoDoc"));
    LabelTipoDoc = new QLabel(this);
    LabelTipoDoc->setObjectName(QStringLiteral("LabelTipoDoc"));
    g->addWidget(ButtonTipoDoc, r, 0);
    g->addWidget(ComboTipoDoc, r, 1);
    g->addWidget(LabelTipoDoc, r, 2, 1, 4);
    ++r;

    // Customer or supplier, invoice holder.
    pulsante(ButtonCodiceCliente, "ButtonCodiceCliente", QStringLiteral("&1. Cliente"));
    edit(EditCodiceCliente, "EditCodiceCliente", 512);
    pulsante(ButtonEditaCliente, "ButtonEditaCliente", QStringLiteral("&2.Edita cl."));
    LabelRagSoc = new QLabel(this);
    LabelRagSoc->setObjectName(QStringLiteral("LabelRagSoc"));
    g->addWidget(ButtonCodiceCliente, r, 0);
    g->addWidget(EditCodiceCliente, r, 1);
    g->addWidget(ButtonEditaCliente, r, 2);
    g->addWidget(LabelRagSoc, r, 3, 1, 3);
    ++r;
    pulsante(ButtonCodiceIntestatarioFattura, "ButtonCodiceIntestatarioFattura", QStringLiteral("&5.Int.Fatt."));
    edit(EditCodiceIntestatarioFattura, "EditCodiceIntestatarioFattura", 10, true);
    check(CheckGenerareNoteEsenzione, "CheckGenerareNoteEsenzione", QStringLiteral("Note Esenz."));
    check(CheckFatturato, "CheckFatturato", QStringLiteral("Fatturato"));
    check(CheckStampato, "CheckStampato", QStringLiteral("Stampato"));
    g->addWidget(ButtonCodiceIntestatarioFattura, r, 0);
    g->addWidget(EditCodiceIntestatarioFattura, r, 1);
    g->addWidget(CheckGenerareNoteEsenzione, r, 2);
    g->addWidget(CheckFatturato, r, 3);
    g->addWidget(CheckStampato, r, 4);
    ++r;

    // Commands of the note.
    pulsante(ButtonTesto, "ButtonTesto", QStringLiteral("&3.Testo"));
    pulsante(ButtonDatiTrasporto, "ButtonDatiTrasporto", QStringLiteral("&4.Trasporto"));
    pulsante(ButtonClientiConOrdini, "ButtonClientiConOrdini", QStringLiteral("Cli con &Ord"));
    pulsante(ButtonNote, "ButtonNote", QStringLiteral("Note"));
    pulsante(ButtonInsPercOneri, "ButtonInsPercOneri", QStringLiteral("Perc. Oneri"));
    ButtonInsPercOneri->hide();
    g->addWidget(ButtonTesto, r, 0);
    g->addWidget(ButtonDatiTrasporto, r, 1);
    g->addWidget(ButtonClientiConOrdini, r, 2);
    g->addWidget(ButtonNote, r, 3);
    g->addWidget(ButtonInsPercOneri, r, 4);
    ++r;

    // Departure place and destination.
    pulsante(ButtonPartenza, "ButtonPartenza", QStringLiteral("Partenza"));
    ComboLuogoDiPartenza = new QComboBox(this);
    ComboLuogoDiPartenza->setObjectName(QStringLiteral("ComboLuogoDiPartenza"));
    pulsante(ButtonDestinazione, "ButtonDestinazione", QStringLiteral("&Destinazione"));
    g->addWidget(ButtonPartenza, r, 0);
    g->addWidget(ComboLuogoDiPartenza, r, 1, 1, 2);
    g->addWidget(ButtonDestinazione, r, 3);
    ++r;
    pulsante(ButtonRagSoc, "ButtonRagSoc", QStringLiteral("Rag.Soc."));
    MemoRagSocDest = new QPlainTextEdit(this);
    MemoRagSocDest->setObjectName(QStringLiteral("MemoRagSocDest"));
    MemoRagSocDest->setMaximumHeight(40);
    limita(MemoRagSocDest, 64);
    g->addWidget(ButtonRagSoc, r, 0);
    g->addWidget(MemoRagSocDest, r, 1, 1, 5);
    ++r;
    pulsante(ButtonIndirizzo, "ButtonIndirizzo", QStringLiteral("Indirizzo"));
    edit(EditIndirizzoDest, "EditIndirizzoDest", 64);
    pulsante(ButtonCap, "ButtonCap", QStringLiteral("Cap"));
    edit(EditCapDest, "EditCapDest", 5);
    g->addWidget(ButtonIndirizzo, r, 0);
    g->addWidget(EditIndirizzoDest, r, 1, 1, 3);
    g->addWidget(ButtonCap, r, 4);
    g->addWidget(EditCapDest, r, 5);
    ++r;
    pulsante(ButtonCitta, "ButtonCitta", QStringLiteral("Città"));
    edit(EditCittaDest, "EditCittaDest", 64);
    pulsante(ButtonProv, "ButtonProv", QStringLiteral("Prov"));
    edit(EditProvinciaDest, "EditProvinciaDest", 4);
    pulsante(ButtonNazione, "ButtonNazione", QStringLiteral("Nazione"));
    edit(EditNazioneDest, "EditNazioneDest", 32);
    g->addWidget(ButtonCitta, r, 0);
    g->addWidget(EditCittaDest, r, 1);
    g->addWidget(ButtonProv, r, 2);
    g->addWidget(EditProvinciaDest, r, 3);
    g->addWidget(ButtonNazione, r, 4);
    g->addWidget(EditNazioneDest, r, 5);
    ++r;

    // Operator, vehicle, sender or recipient, total.
    auto* lo = pannello(PanelOperatore, "PanelOperatore");
    pulsante(ButtonOperatore, "ButtonOperatore", QStringLiteral("&5.Operatore"), PanelOperatore);
    edit(EditOperatore, "EditOperatore", 0, false, PanelOperatore);
    lo->addWidget(ButtonOperatore);
    lo->addWidget(EditOperatore);
    PanelOperatore->hide();
    auto* lv = pannello(PanelVeicoli, "PanelVeicoli");
    pulsante(ButtonVeicolo, "ButtonVeicolo", QStringLiteral("Veicolo"), PanelVeicoli);
    edit(EditCodiceVeicolo, "EditCodiceVeicolo", 10, false, PanelVeicoli);
    pulsante(ButtonEditaVeicolo, "ButtonEditaVeicolo", QStringLiteral("Edita veicolo"), PanelVeicoli);
    edit(EditKm, "EditKm", 0, false, PanelVeicoli);
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonVeicolo, EditCodiceVeicolo, ButtonEditaVeicolo, EditKm})
        lv->addWidget(w);
    PanelVeicoli->hide();
    auto* le = pannello(PanelEmittDest, "PanelEmittDest");
    pulsante(ButtonEmittDest, "ButtonEmittDest", QStringLiteral("Emittente"), PanelEmittDest);
    edit(EditEmittDest, "EditEmittDest", 10, false, PanelEmittDest);
    le->addWidget(ButtonEmittDest);
    le->addWidget(EditEmittDest);
    pulsante(ButtonTotale, "ButtonTotale", QStringLiteral("Totale"));
    edit(EditTotale, "EditTotale", 0, true);
    g->addWidget(PanelOperatore, r, 0, 1, 2);
    g->addWidget(PanelVeicoli, r, 2, 1, 4);
    ++r;
    g->addWidget(PanelEmittDest, r, 0, 1, 2);
    g->addWidget(ButtonTotale, r, 4);
    g->addWidget(EditTotale, r, 5);
    ++r;

    // Notes.
    MemoNote = new QPlainTextEdit(this);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    principale->addWidget(MemoNote, 1);

    // The frame's own handlers; the editor connects the buttons it handles.
    connect(ComboTipoDoc, qOverload<int>(&QComboBox::activated), this, [this](int) { ComboTipoDocSelect(); });
    connect(ButtonDataDocumento, &QPushButton::clicked, this, [this] { ButtonDataDocumentoClick(); });
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    connect(ButtonTipoDoc, &QPushButton::clicked, this, [this] { ButtonTipoDocClick(); });
    const std::pair<QPushButton*, QWidget*> didascalie[] = {
        {ButtonPartenza, ComboLuogoDiPartenza}, {ButtonRagSoc, MemoRagSocDest}, {ButtonIndirizzo, EditIndirizzoDest},
        {ButtonCap, EditCapDest},               {ButtonCitta, EditCittaDest},   {ButtonProv, EditProvinciaDest},
        {ButtonNazione, EditNazioneDest}};
    for (const auto& [b, campo] : didascalie) connect(b, &QPushButton::clicked, campo, [c = campo] { c->setFocus(); });
}

TFrameDDTEdit2::~TFrameDDTEdit2()
{
    QueryAux1.close();
    QueryAux2.close();
    try {
        if (Transazione2.inTransaction()) Transazione2.commit();
    } catch (...) {
        // A read-only snapshot: nothing is lost when its end fails.
    }
}

// ---------------------------------------------------------------- helpers

QString TFrameDDTEdit2::campo(const QString& nome) const
{
    if (!QueryDDT || !QueryDDT->active() || QueryDDT->isEmpty()) return QString();
    plat::Field* f = QueryDDT->findField(nome);
    return f ? f->asString() : QString();
}

QString TFrameDDTEdit2::tipoSelezionato() const
{
    return ComboTipoDoc->currentIndex() > 0 ? ComboTipoDoc->currentText() : QString();
}

QString TFrameDDTEdit2::causaleDefaultSelezionata() const
{
    const int i = ComboTipoDoc->currentIndex();
    return i > 0 && i < ComboTipoDocCauTrasDef.size() ? ComboTipoDocCauTrasDef.at(i) : QString();
}

bool TFrameDDTEdit2::lineaConEmittDest() const { return ComboLineeEsponiEmittDest.contains(EditLinea->text()); }

QString TFrameDDTEdit2::TipoCliForCorrente() const
{
    const int i = ComboTipoDoc->currentIndex();
    return i > 0 && i < ComboTipiDocCliFor.size() && ComboTipiDocCliFor.at(i) == QLatin1String("F") ? QStringLiteral("F")
                                                                                                    : QStringLiteral("C");
}

void TFrameDDTEdit2::nuovaLettura()
{
    QueryAux2.close();
    if (Transazione2.inTransaction()) Transazione2.commit();
    Transazione2.start();
}

void TFrameDDTEdit2::svuotaValoriTenuti()
{
    for (QString* s : {&CodiceClienteAgganciato, &Vettore, &Porto, &StatoContoTerzi, &CodicePagamento, &CodiceBanca,
                       &Banca, &CodiceBancaAbi, &CodiceSportelloCab, &Agente, &TrasportoACura, &AspettoBeni,
                       &CausaleTrasportoCliente, &MostraInValuta, &Divisa, &Cambio, &CodiceVeicoloAgganciato,
                       &ProtocolloEsAgenziaEntrate})
        s->clear();
    DataProtEsAgenziaEntrate = QDate();
    SpeseTrasporto = 0;
    if (!ModoCarico) {
        TrasportoMail.clear();
        TrasportoTelefono.clear();
    }
}

// ---------------------------------------------------------------- set-up

void TFrameDDTEdit2::Inizializza()
{
    TTabXForm* c = ctx();
    TabellaTestataDDT = ModoCarico ? QStringLiteral("DDTCAR") : QStringLiteral("DDT");
    TabellaRigheDDT = ModoCarico ? QStringLiteral("RIGHEDDTCAR") : QStringLiteral("RIGHEDDT");
    if (ModoCarico) GestioneVeicoli = false;   // vehicles belong to outgoing notes only
    if (ModoCarico) {
        ButtonClientiConOrdini->setText(QStringLiteral("For. con &Ord."));
        ButtonInsPercOneri->show();
        ButtonEmittDest->setText(QStringLiteral("Destinatario"));
    } else {
        PanelVeicoli->setVisible(GestioneVeicoli);
    }
    SourceDDT->setDataSet(QueryDDT);

    // The checks' own snapshot transaction.
    QueryAux2.close();
    if (Transazione2.inTransaction()) Transazione2.commit();
    Transazione2.setDatabase(&c->IBDatabase1);
    Transazione2.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    Transazione2.start();
    QueryAux1.setDatabase(&c->IBDatabase1);
    QueryAux1.setTransaction(&c->IBTransaction1);
    QueryAux2.setDatabase(&c->IBDatabase1);
    QueryAux2.setTransaction(&Transazione2);
    c->IBTransaction1.startIfNeeded();

    // Departure places, after one empty item.
    ComboLuogoDiPartenza->clear();
    ComboCodLuogoDiPartenza.clear();
    QStringList partenze{QString()};
    ComboCodLuogoDiPartenza << QString();
    QueryAux1.close();
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT CODICE,DESCRIZIONE FROM PARTENZ ORDER BY DESCRIZIONE"), {});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) {
        ComboCodLuogoDiPartenza << QueryAux1.fieldByName(QStringLiteral("CODICE")).asString();
        partenze << QueryAux1.fieldByName(QStringLiteral("DESCRIZIONE")).asString();
    }
    QueryAux1.close();
    ComboLuogoDiPartenza->addItems(partenze);

    consentiManAvanz_ = acceso(c->ValoreTabX(QStringLiteral("ConsentiManAvanzDDTFatt"), true));
    CheckFatturato->setVisible(consentiManAvanz_);
    CheckStampato->setVisible(consentiManAvanz_);

    // Lines whose notes show a sender (outgoing) or a recipient (incoming).
    ComboLineeEsponiEmittDest.clear();
    ImpostaIstruzione(QueryAux1,
                      ModoCarico ? QStringLiteral("SELECT NOME FROM LINEE WHERE TIPO = 'DCAR' AND ESPONIDESTINATARIO = 1")
                                 : QStringLiteral("SELECT NOME FROM LINEE WHERE TIPO = 'DDT' AND ESPONIEMITTENTE = 1"),
                      {});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) ComboLineeEsponiEmittDest << QueryAux1.field(0)->asString();
    QueryAux1.close();

    consentiCambioOp_ = acceso(c->ValoreTabX(QStringLiteral("ConsentiCambioOp"), false));
    PanelOperatore->setVisible(consentiCambioOp_);
    notePiccole_ = acceso(c->ValoreTabX(QStringLiteral("NotePiccoleTestoDoc"), true));
    if (notePiccole_) PanelEmittDest->hide();
}

// ---------------------------------------------------------------- insertion and editing

void TFrameDDTEdit2::SettaPerInserimento(const QString& id)
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>()) m->clear();
    for (QComboBox* cb : findChildren<QComboBox*>())
        if (cb->count() > 0) cb->setCurrentIndex(0);
    for (QCheckBox* ch : findChildren<QCheckBox*>()) ch->setChecked(false);

    const QString sql = ModoCarico ? QStringLiteral("SELECT A.DATADOCUMENTO, A.NDOCUMENTO, A.LINEA, A.OPERATORE "
                                                    "FROM DDTCAR A WHERE A.ID = :ID")
                                   : QStringLiteral("SELECT A.DATADOCUMENTO, A.NDOCUMENTO, A.LINEA, A.OPERATORE, "
                                                    "B.EMITTENTEDEFAULT FROM DDT A LEFT JOIN LINEE B ON (B.NOME = A.LINEA) "
                                                    "WHERE A.ID = :ID");
    ImpostaIstruzione(QueryAux1, sql, {{QStringLiteral("ID"), id.toLongLong()}});
    QueryAux1.open();
    if (!QueryAux1.eof()) {
        EditDataDocumento->setText(QueryAux1.fieldByName(QStringLiteral("DATADOCUMENTO")).asString());
        EditNDocumento->setText(QueryAux1.fieldByName(QStringLiteral("NDOCUMENTO")).asString());
        EditLinea->setText(QueryAux1.fieldByName(QStringLiteral("LINEA")).asString());
        EditOperatore->setText(QueryAux1.fieldByName(QStringLiteral("OPERATORE")).asString());
        if (!ModoCarico) EditEmittDest->setText(QueryAux1.fieldByName(QStringLiteral("EMITTENTEDEFAULT")).asString());
    }
    QueryAux1.close();
    EditID->setText(id);

    CaricaTipiDocumento();
    if (tipoSelezionato().isEmpty() && ModuloDocumenti) {
        const int i = ComboTipoDoc->findText(ModuloDocumenti->TipoDocDefaultLinea(EditLinea->text()), Qt::MatchExactly);
        if (i > 0) ComboTipoDoc->setCurrentIndex(i);
    }
    ComboTipoDocSelect();
    svuotaValoriTenuti();
}

void TFrameDDTEdit2::SettaPerEditazione()
{
    EditDataDocumento->setText(campo(QStringLiteral("DATADOCUMENTO")));
    EditNDocumento->setText(campo(QStringLiteral("NDOCUMENTO")));
    EditID->setText(campo(QStringLiteral("ID")));
    EditLinea->setText(campo(QStringLiteral("LINEA")));
    CaricaTipiDocumento();
    ComboTipoDoc->setCurrentIndex(ComboTipoDoc->findText(campo(QStringLiteral("TIPODOCUMENTO")), Qt::MatchExactly));
    DecodificaTipoDocumento();

    if (TipoCliForCorrente() != QLatin1String("F")) {
        EditCodiceCliente->setText(campo(QStringLiteral("CODICECLIENTE")));
        CodiceClienteAgganciato = EditCodiceCliente->text();
    } else {
        EditCodiceCliente->setText(campo(QStringLiteral("CODICEFORNITORE")));
    }
    SettaggioCliFor();

    EditCodiceIntestatarioFattura->setText(campo(QStringLiteral("CODICEINTESTATARIOFATT")));
    CheckGenerareNoteEsenzione->setChecked(acceso(campo(QStringLiteral("GENERARENOTEESENZIONE"))));
    const int p = ComboCodLuogoDiPartenza.indexOf(campo(QStringLiteral("LUOGODIPARTENZA")));
    ComboLuogoDiPartenza->setCurrentIndex(p > 0 ? p : 0);
    MemoRagSocDest->setPlainText(campo(QStringLiteral("RAGSOCDEST")));
    EditIndirizzoDest->setText(campo(QStringLiteral("INDIRIZZODEST")));
    EditCapDest->setText(campo(QStringLiteral("CAPDEST")));
    EditCittaDest->setText(campo(QStringLiteral("CITTADEST")));
    EditProvinciaDest->setText(campo(QStringLiteral("PROVINCIADEST")));
    EditNazioneDest->setText(campo(QStringLiteral("NAZIONEDEST")));

    const std::pair<QString*, const char*> tenuti[] = {
        {&Vettore, "VETTORE"},          {&TrasportoACura, "TRASPORTOACURA"},   {&Porto, "PORTO"},
        {&StatoContoTerzi, "STATOCONTOTERZI"}, {&CodicePagamento, "CODICEPAGAMENTO"}, {&CodiceBanca, "CODICEBANCA"},
        {&Banca, "BANCA"},              {&CodiceBancaAbi, "CODICEBANCAABI"},   {&CodiceSportelloCab, "CODICESPORTELLOCAB"},
        {&Agente, "AGENTE"},            {&AspettoBeni, "ASPETTOBENI"},         {&MostraInValuta, "MOSTRAINVALUTA"},
        {&Divisa, "DIVISA"},            {&Cambio, "CAMBIO"},                   {&ProtocolloEsAgenziaEntrate, "PROTOCOLLOESAGENZIAENTRATE"}};
    for (const auto& [v, colonna] : tenuti) *v = campo(L(colonna));
    CausaleTrasportoCliente.clear();
    MemoNote->setPlainText(campo(QStringLiteral("NOTE")));
    EditOperatore->setText(campo(QStringLiteral("OPERATORE")));
    CheckFatturato->setChecked(acceso(campo(QStringLiteral("FATTURATO"))));
    CheckStampato->setChecked(acceso(campo(QStringLiteral("STAMPATO"))));

    if (GestioneVeicoli) {
        EditCodiceVeicolo->setText(campo(QStringLiteral("CODICEVEICOLO")));
        CodiceVeicoloAgganciato = EditCodiceVeicolo->text();
        EditKm->setText(campo(QStringLiteral("KM")));
    }
    DataProtEsAgenziaEntrate = dataDaTesto(campo(QStringLiteral("DATAPROTESAGENZIAENTRATE")));
    if (lineaConEmittDest())
        EditEmittDest->setText(campo(ModoCarico ? QStringLiteral("CODICEDESTINATARIO") : QStringLiteral("CODICEEMITTENTE")));
    EditTotale->setText(campo(QStringLiteral("TOTALEIMPONIBILE")));
    plat::Field* spese = QueryDDT && QueryDDT->active() && !QueryDDT->isEmpty()
                             ? QueryDDT->findField(QStringLiteral("SPESETRASPORTO"))
                             : nullptr;
    SpeseTrasporto = spese && !spese->isNull() ? Arrotonda(2, spese->asFloat()) : 0;
    if (!ModoCarico) {
        TrasportoMail = campo(QStringLiteral("TRASPORTO_MAIL"));
        TrasportoTelefono = campo(QStringLiteral("TRASPORTO_TELEFONO"));
    }
}

void TFrameDDTEdit2::AbilitaControlli(bool abilita)
{
    for (QPushButton* b : {ButtonMemorizza, ButtonAnnulla, ButtonDataDocumento, ButtonCodiceCliente, ButtonTesto,
                           ButtonDatiTrasporto, ButtonCodiceIntestatarioFattura, ButtonEditaCliente,
                           ButtonClientiConOrdini, ButtonTipoDoc, ButtonDestinazione, ButtonOperatore})
        b->setEnabled(abilita);
    ButtonVeicolo->setEnabled(abilita && GestioneVeicoli);
    ButtonEditaVeicolo->setEnabled(abilita && GestioneVeicoli);
}

void TFrameDDTEdit2::SettaFocusIniziale()
{
    if (EditCodiceCliente->isVisible() && EditCodiceCliente->isEnabled()) EditCodiceCliente->setFocus();
}

void TFrameDDTEdit2::DisabilitaPrezzi()
{
    ButtonTotale->hide();
    EditTotale->hide();
}

void TFrameDDTEdit2::SettaPerArchiLog(bool attiva)
{
    if (!attiva) return;
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonTesto, ButtonLinea, EditLinea, ButtonTotale, EditTotale,
                                                      ButtonCodiceIntestatarioFattura, EditCodiceIntestatarioFattura,
                                                      CheckFatturato, CheckGenerareNoteEsenzione})
        w->hide();
}

// ---------------------------------------------------------------- document types

void TFrameDDTEdit2::CaricaTipiDocumento()
{
    ComboTipoDoc->clear();
    ComboTipoDocCauTrasDef.clear();
    ComboTipiDocCliFor.clear();
    QStringList tipi{QString()};
    ComboTipoDocCauTrasDef << QString();
    ComboTipiDocCliFor << QString();
    ImpostaIstruzione(QueryAux1,
                      QStringLiteral("SELECT TIPODOCUMENTO,CAUTRASDEF,COLLEGATOACLIOFOR FROM TIPIDOC WHERE LINEA = :LINEA "
                                     "ORDER BY TIPODOCUMENTO"),
                      {{QStringLiteral("LINEA"), EditLinea->text()}});
    for (QueryAux1.open(); !QueryAux1.eof(); QueryAux1.next()) {
        tipi << QueryAux1.field(0)->asString();
        ComboTipoDocCauTrasDef << QueryAux1.field(1)->asString();
        ComboTipiDocCliFor << QueryAux1.field(2)->asString();
    }
    QueryAux1.close();
    ComboTipoDoc->addItems(tipi);
    const QString corrente = ModuloDocumenti ? ModuloDocumenti->TipoDocCorrente : QString();
    const int i = corrente.isEmpty() ? -1 : ComboTipoDoc->findText(corrente, Qt::MatchExactly);
    ComboTipoDoc->setCurrentIndex(i > 0 ? i : 0);
}

void TFrameDDTEdit2::DecodificaTipoDocumento()
{
    LabelTipoDoc->clear();
    const QString tipo = tipoSelezionato();
    if (TTabXForm* c = ctx(); c && !tipo.isEmpty()) LabelTipoDoc->setText(TDecodificheTipiDoc(c, ModuloDocumenti).TipoDocumento(tipo));
}

void TFrameDDTEdit2::SettaggioCliFor()
{
    if (TipoCliForCorrente() != QLatin1String("F")) {
        ButtonCodiceCliente->setText(QStringLiteral("&1. Cliente"));
        ButtonEditaCliente->setText(QStringLiteral("&2.Edita cl."));
    } else {
        ButtonCodiceCliente->setText(QStringLiteral("&1. Fornitore"));
        ButtonEditaCliente->setText(QStringLiteral("&2.Edita for."));
        if (!ModoCarico) ButtonClientiConOrdini->hide();
    }
}

void TFrameDDTEdit2::ComboTipoDocSelect()
{
    DecodificaTipoDocumento();
    SettaggioCliFor();
    RiavviaDecodificaEmittDest();
}

void TFrameDDTEdit2::EditCodiceClienteExit()
{
    // The link of a typed code with its customer or supplier belongs to the
    // customer and supplier link of the header; nothing to do here yet.
}

void TFrameDDTEdit2::RiavviaDecodificaEmittDest()
{
    // The sender or recipient decoding belongs to the destination and
    // sender features of the header; nothing to restart here yet.
}

// ---------------------------------------------------------------- save

bool TFrameDDTEdit2::decidiCausale(int modo, bool& scriviCausale)
{
    scriviCausale = false;
    if (!CausaleTrasportoCliente.isEmpty()) {
        scriviCausale = true;
        return true;
    }
    const QString predefinita = causaleDefaultSelezionata();
    if (predefinita.isEmpty()) return true;
    if (modo == Inserimento) {
        scriviCausale = true;
        return true;
    }
    const QString attuale = campo(QStringLiteral("CAUSALETRASPORTO"));
    if (attuale.isEmpty()) {
        scriviCausale = true;
    } else if (attuale != predefinita && campo(QStringLiteral("TIPODOCUMENTO")) != tipoSelezionato()) {
        scriviCausale = plat::messageDlg(QStringLiteral("Attenzione: il tipo documento selezionato propone una causale "
                                                        "trasporto differente da quella attualmente associata al "
                                                        "documento. Cambiare la causale?"),
                                         plat::MsgType::Confirmation, plat::mbYesNo) == plat::mrYes;
    }
    return true;
}

bool TFrameDDTEdit2::verificaVeicolo()
{
    const QString veicolo = EditCodiceVeicolo->text();
    if (!veicolo.isEmpty() && ModuloDocumenti &&
        ModuloDocumenti->DecodificaClienteVeicolo(veicolo) != EditCodiceCliente->text()) {
        avviso(QStringLiteral("Attenzione: il veicolo è collegato ad un altro cliente"));
        return false;
    }
    if (!EditKm->text().isEmpty()) {
        bool ok = false;
        EditKm->text().toInt(&ok);
        if (!ok) {
            avviso(QStringLiteral("Inserire un valore numerico valido per i Km"));
            EditKm->setFocus();
            return false;
        }
    }
    return true;
}

bool TFrameDDTEdit2::Memorizza(const QString& id, int modo)
{
    bool risultato = true;
    if (tipoSelezionato().isEmpty()) {
        avviso(QStringLiteral("Attenzione: è necessario specificare un tipo documento"));
        risultato = false;
    }
    const QString operatore = EditOperatore->text();
    if (risultato && !operatore.isEmpty() && consentiCambioOp_) {
        bool intero = false;
        const int codice = operatore.toInt(&intero);
        bool esiste = false;
        if (intero) {
            nuovaLettura();
            ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT CODICE FROM OPERATOR WHERE CODICE = :CODICE"),
                              {{QStringLiteral("CODICE"), codice}});
            QueryAux2.open();
            esiste = !QueryAux2.eof();
            QueryAux2.close();
        }
        if (!esiste) {
            avviso(QStringLiteral("Attenzione: specificare un operatore valido"));
            risultato = false;
        }
    }
    bool scriviCausale = false;
    if (risultato) {
        if (EditCodiceCliente->hasFocus()) EditCodiceClienteExit();
        risultato = decidiCausale(modo, scriviCausale);
    }
    if (risultato && GestioneVeicoli) risultato = verificaVeicolo();
    // The duplicate and transport-cost checks run whatever came before.
    if (!EditNDocumento->text().isEmpty() &&
        VerificaDuplicazioneDoc(EditDataDocumento->text(), EditNDocumento->text(), EditLinea->text(), id))
        risultato = false;
    if (!ModoCarico && !CheckFatturato->isChecked() && ModuloDocumenti)
        ModuloDocumenti->CheckSpeseTrasporto(EditCodiceCliente->text(), Vettore, Porto, TrasportoACura, SpeseTrasporto);
    if (!risultato) return false;

    if (ModoCarico && ModuloDocumenti) {
        if (!ModuloDocumenti->TipoDocCorrenteCar.isEmpty()) ModuloDocumenti->TipoDocCorrenteCar = tipoSelezionato();
        else if (!ModuloDocumenti->TipoDocCorrente.isEmpty()) ModuloDocumenti->TipoDocCorrente = tipoSelezionato();
    }
    return scrivi(id, modo, scriviCausale);
}

bool TFrameDDTEdit2::scrivi(const QString& id, int modo, bool scriviCausale)
{
    TTabXForm* c = ctx();
    QStringList colonne;
    ParametriSql valori;
    auto metti = [&](const char* colonna, const QVariant& valore) {
        colonne << L(colonna);
        valori.emplace_back(L(colonna), valore);
    };

    const QString codice = EditCodiceCliente->text();
    const QString tipoCliFor = ComboTipoDoc->currentIndex() > 0 && ComboTipoDoc->currentIndex() < ComboTipiDocCliFor.size()
                                   ? ComboTipiDocCliFor.at(ComboTipoDoc->currentIndex())
                                   : QString();
    const bool cliente = tipoCliFor != QLatin1String("F");
    const bool fornitore = !tipoCliFor.isEmpty() && tipoCliFor != QLatin1String("C");
    const int partenza = ComboLuogoDiPartenza->currentIndex();

    metti("DATADOCUMENTO", dataDaTesto(EditDataDocumento->text()));
    metti("NDOCUMENTO", testoONullo(EditNDocumento->text()));
    metti("TIPODOCUMENTO", testoONullo(tipoSelezionato()));
    metti("CODICECLIENTE", cliente ? testoONullo(codice) : QVariant());
    metti("CODICEFORNITORE", fornitore ? testoONullo(codice) : QVariant());
    if (scriviCausale)
        metti("CAUSALETRASPORTO",
              testoONullo(CausaleTrasportoCliente.isEmpty() ? causaleDefaultSelezionata() : CausaleTrasportoCliente));
    metti("CODICEINTESTATARIOFATT", testoONullo(EditCodiceIntestatarioFattura->text()));
    metti("GENERARENOTEESENZIONE", CheckGenerareNoteEsenzione->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    metti("LUOGODIPARTENZA", partenza > 0 && partenza < ComboCodLuogoDiPartenza.size()
                                 ? testoONullo(ComboCodLuogoDiPartenza.at(partenza))
                                 : QVariant());
    metti("RAGSOCDEST", testoAcutoONullo(MemoRagSocDest->toPlainText()));
    metti("INDIRIZZODEST", testoAcutoONullo(EditIndirizzoDest->text()));
    metti("CAPDEST", testoAcutoONullo(EditCapDest->text()));
    metti("CITTADEST", testoAcutoONullo(EditCittaDest->text()));
    metti("PROVINCIADEST", testoAcutoONullo(EditProvinciaDest->text()));
    metti("NAZIONEDEST", testoAcutoONullo(EditNazioneDest->text()));
    const std::pair<const char*, const QString*> tenuti[] = {
        {"VETTORE", &Vettore},         {"TRASPORTOACURA", &TrasportoACura},   {"PORTO", &Porto},
        {"STATOCONTOTERZI", &StatoContoTerzi}, {"CODICEPAGAMENTO", &CodicePagamento}, {"CODICEBANCA", &CodiceBanca},
        {"BANCA", &Banca},             {"CODICEBANCAABI", &CodiceBancaAbi},   {"CODICESPORTELLOCAB", &CodiceSportelloCab},
        {"AGENTE", &Agente}};
    for (const auto& [colonna, v] : tenuti) metti(colonna, testoONullo(*v));
    metti("NOTE", testoAcutoONullo(MemoNote->toPlainText()));
    metti("OPERATORE", EditOperatore->text().isEmpty() ? QVariant() : QVariant(EditOperatore->text().toInt()));
    if (consentiManAvanz_) {
        metti("FATTURATO", CheckFatturato->isChecked() ? 1 : 0);
        metti("STAMPATO", CheckStampato->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }
    metti("ASPETTOBENI", testoONullo(AspettoBeni));
    metti("MOSTRAINVALUTA", testoONullo(MostraInValuta));
    metti("DIVISA", testoONullo(Divisa));
    QString cambio = Cambio;
    cambio.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    metti("CAMBIO", cambio.isEmpty() ? QVariant() : QVariant(cambio.toDouble()));
    if (GestioneVeicoli) {
        metti("CODICEVEICOLO", testoAcutoONullo(EditCodiceVeicolo->text()));
        metti("KM", EditKm->text().isEmpty() ? QVariant() : QVariant(EditKm->text().toInt()));
    }
    metti("PROTOCOLLOESAGENZIAENTRATE", testoAcutoONullo(ProtocolloEsAgenziaEntrate));
    metti("DATAPROTESAGENZIAENTRATE", DataProtEsAgenziaEntrate);
    metti(ModoCarico ? "CODICEDESTINATARIO" : "CODICEEMITTENTE",
          lineaConEmittDest() ? testoONullo(EditEmittDest->text()) : QVariant());
    metti("SPESETRASPORTO", SpeseTrasporto > 0.009L ? QVariant(double(SpeseTrasporto)) : QVariant());
    if (!ModoCarico) {
        metti("TRASPORTO_MAIL", testoAcutoONullo(TrasportoMail));
        metti("TRASPORTO_TELEFONO", testoAcutoONullo(TrasportoTelefono));
    }
    valori.emplace_back(QStringLiteral("ID"), id.toLongLong());

    try {
        TAmbitoScrittura ambito(c->IBDatabase1, c->IBTransaction1);
        ambito.Esegui(TestoAggiornamento(TabellaTestataDDT, colonne, {QStringLiteral("ID")}), valori);
        ambito.Conferma();
        return true;
    } catch (const ErroreScrittura& e) {
        errore(QStringLiteral("Errore interno: impossibile memorizzare le modifiche\n\n") + e.testo());
    }
    if (modo != Inserimento) return false;
    // A new note whose header cannot be saved is not left half made.
    try {
        TAmbitoScrittura ambito(c->IBDatabase1, c->IBTransaction1);
        ambito.Esegui(QStringLiteral("DELETE FROM %1 WHERE ID = :ID").arg(checkedIdentifier(TabellaTestataDDT)),
                      {{QStringLiteral("ID"), id.toLongLong()}});
        ambito.Conferma();
    } catch (const ErroreScrittura&) {
        errore(QStringLiteral("Errore interno: cancellare manualmente il record con ID ") + id);
    }
    return false;
}

// ---------------------------------------------------------------- number checks

bool TFrameDDTEdit2::VerificaDuplicazioneDoc(const QString& data, const QString& numero, const QString& linea,
                                            const QString& id)
{
    // Every read of the check sees what other users have committed.
    nuovaLettura();
    ImpostaIstruzione(QueryAux2, QStringLiteral("SELECT NOVALIDAZDUPLICAZNUM FROM LINEE WHERE NOME = :NOME"),
                      {{QStringLiteral("NOME"), linea}});
    QueryAux2.open();
    const bool soft = !QueryAux2.eof() && !QueryAux2.field(0)->isNull() && QueryAux2.field(0)->asInteger() == 1;
    QueryAux2.close();

    const QDate giorno = dataDaTesto(data);
    const QString lineaFrame = EditLinea->text();
    const QString codice = EditCodiceCliente->text();
    const bool diFornitore = TipoCliForCorrente() == QLatin1String("F");
    const QString tabella = checkedIdentifier(TabellaTestataDDT);

    // The date of the first other note of the frame's line with the number
    // and the further condition; empty when there is none.
    auto primaNota = [&](const QString& condizione, ParametriSql parametri, bool& trovata) {
        parametri.emplace_back(QStringLiteral("NUMERO"), numero);
        parametri.emplace_back(QStringLiteral("LINEA"), lineaFrame);
        parametri.emplace_back(QStringLiteral("ID"), id.toLongLong());
        ImpostaIstruzione(QueryAux2,
                          QStringLiteral("SELECT DATADOCUMENTO FROM %1 WHERE NDOCUMENTO = :NUMERO AND LINEA = :LINEA "
                                         "AND ID <> :ID AND %2 ORDER BY ID")
                              .arg(tabella, condizione),
                          parametri);
        QueryAux2.open();
        trovata = !QueryAux2.eof();
        const QString d = trovata ? QueryAux2.field(0)->asString() : QString();
        QueryAux2.close();
        return d;
    };
    const QString inData = QStringLiteral("DATADOCUMENTO = :DATA");
    const QString inAnno = QStringLiteral("EXTRACT(YEAR FROM DATADOCUMENTO) = :ANNO");
    const ParametriSql perData{{QStringLiteral("DATA"), giorno}};
    const ParametriSql perAnno{{QStringLiteral("ANNO"), giorno.isValid() ? QVariant(giorno.year()) : QVariant()}};
    const QString messaggioData = QStringLiteral("Attenzione: esiste già un documento n° ") + numero +
                                  QStringLiteral(" in data ") + data;
    auto messaggioLinea = [&](const QString& dataTrovata) {
        return QStringLiteral("Attenzione: esiste già un documento n° ") + numero + QStringLiteral(" per la linea ") +
               lineaFrame + QStringLiteral(" in data ") + dataTrovata;
    };

    bool trovata = false;
    if (ModoCarico) {
        // The same partner: customer or supplier by the type's kind.
        QString partner = diFornitore ? QStringLiteral("CODICEFORNITORE") : QStringLiteral("CODICECLIENTE");
        ParametriSql perPartner;
        if (codice.isEmpty()) {
            partner += QStringLiteral(" IS NULL");
        } else {
            partner += QStringLiteral(" = :CODICE");
            perPartner.emplace_back(QStringLiteral("CODICE"), codice);
        }
        ParametriSql a = perData, b = perAnno;
        a.insert(a.end(), perPartner.begin(), perPartner.end());
        b.insert(b.end(), perPartner.begin(), perPartner.end());
        primaNota(inData + QStringLiteral(" AND ") + partner, a, trovata);
        if (trovata) {
            avviso(messaggioData);
        } else {
            const QString d = primaNota(inAnno + QStringLiteral(" AND ") + partner, b, trovata);
            if (trovata) avviso(messaggioLinea(d));
        }
    } else if (!diFornitore) {
        const QString d = primaNota(inAnno, perAnno, trovata);
        if (trovata) avviso(messaggioLinea(d));
    } else {
        primaNota(inData, perData, trovata);
        if (trovata) avviso(messaggioData);
    }
    return trovata && !soft;
}

bool TFrameDDTEdit2::VerificaRegolaritaDataNumeroDoc(const QString& data, const QString& numero, const QString& linea,
                                                    const QString& id)
{
    int attese = 4;
    ImpostaIstruzione(QueryAux1, QStringLiteral("SELECT NCIFRENUMDOC FROM LINEE WHERE NOME = :NOME"),
                      {{QStringLiteral("NOME"), EditLinea->text()}});
    QueryAux1.open();
    if (!QueryAux1.eof() && !QueryAux1.field(0)->isNull()) attese = QueryAux1.field(0)->asInteger();
    QueryAux1.close();
    if (attese > 0 && attese != cifreIniziali(numero)) {
        const QString domanda = QStringLiteral("Attenzione: la linea corrente prevede ") + QString::number(attese) +
                                QStringLiteral(" cifre per il numero documento.") + QLatin1Char('\n') +
                                QStringLiteral("Continuare lo stesso?");
        if (plat::messageDlg(domanda, plat::MsgType::Warning, plat::mbYesNo) != plat::mrYes) return false;
    }
    return !VerificaDuplicazioneDoc(data, numero, linea, id);
}

// ---------------------------------------------------------------- date and number, help

void TFrameDDTEdit2::ButtonDataDocumentoClick()
{
    TCambioDataNumDocForm dialogo(this);
    dialogo.EditDataDoc->setText(EditDataDocumento->text());
    dialogo.EditNumeroDoc->setText(EditNDocumento->text());
    dialogo.ConsentiChiusura = [this, &dialogo] { return CambioDataNumDocFormClose(dialogo); };
    if (!dialogo.exec()) return;
    EditDataDocumento->setText(dialogo.EditDataDoc->text());
    EditNDocumento->setText(dialogo.EditNumeroDoc->text());
}

bool TFrameDDTEdit2::CambioDataNumDocFormClose(TCambioDataNumDocForm& dialogo)
{
    return VerificaRegolaritaDataNumeroDoc(dialogo.EditDataDoc->text(), dialogo.EditNumeroDoc->text(), EditLinea->text(),
                                           EditID->text());
}

void TFrameDDTEdit2::ButtonHelpClick()
{
    avviso(QStringLiteral("E´ obbligatorio completare il documento con un cliente e un testo per poterlo memorizzare.") +
           QLatin1Char('\n') + QStringLiteral("In alternativa su piò solo premere annulla"));
}

} // namespace warf
