/*
 * Runs the second page of the customer or supplier register in two frames, one with inputs for
 * inserting and editing and one with read-only fields for browsing. A constructor argument picks
 * customers or suppliers and decides which widgets are created, hidden, loaded and stored.
 * Inizializza needs TabX and DataModule set beforehand, since it fills the choice lists through
 * caricaListe. SettaPerInserimento or SettaPerEditazione then fills the inputs, and Memorizza
 * checks them and hands back ordered column assignments without writing the row itself. The
 * read-only frame rebuilds its labels when its data source reports a change or a move.
 */
#include "parties/pages/ClientiPagina2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/search/RichiestaRicerca.h"
#include "framework/ui/register/Registro.h"
#include "parties/data/RegoleArchivio.h"
#include "parties/dm/DMCliForF.h"
#include "parties/pages/HelpTagNoteTec.h"
#include "platform/db/Statement.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

const char* const kSqlCodIva = "SELECT DESCRIZIONERIDOTTA FROM CODIVA WHERE CODICE = :CODICE";

// A VAT code is a whole number: only such a text is looked up.
QString descrizioneIva(TTabXForm* ctx, const QString& codice)
{
    // One to nine digits keep the code at 999999999 or below, within a 32-bit integer. A text such
    // as "A1", a sign or an empty input gives an empty description without a query.
    static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}$"));
    if (!re.match(codice).hasMatch()) return QString();
    return LeggiDescrizione(ctx->IBDatabase1, QLatin1String(kSqlCodIva), codice);
}

// Fills the lists of both frames. The combos are taken strictly in the order of the calls below,
// so a list added or moved here must be added or moved at the same place in the input frame's
// Inizializza, or every later list lands in the wrong combo.
void caricaListe(TListePagina2& l, TTabXForm* ctx, TDataModuleCliForF* dm, bool conVuota, bool fornitori,
                 std::initializer_list<QComboBox*> combo)
{
    const QString classe1 = fornitori ? QStringLiteral("CLASSF1") : QStringLiteral("CLASS1");
    const QString classe2 = fornitori ? QStringLiteral("CLASSF2") : QStringLiteral("CLASS2");
    auto it = combo.begin();
    // Hands out the next combo of the caller. The read-only frame passes an empty list and gets
    // null for each, because it needs the values but has nothing to select from. A list that is
    // not empty is not bounds-checked, so it must hold as many combos as are asked for.
    auto prossima = [&]() -> QComboBox* { return combo.size() ? *it++ : nullptr; };
    plat::Database& db = ctx->IBDatabase1;
    const QString modello = dm->ValoreTabX(QStringLiteral("ModelloPersonalizzazioni"), false);
    // The additional-agent mode needs two settings at once: the switch must be "1" and the
    // customization model must differ from KELV2012. It changes the query of both agent lists and
    // the caption of the second one.
    const bool aggiuntivo = modello != QLatin1String("KELV2012") &&
                            dm->ValoreTabX(QStringLiteral("AbilitaAgenteAggiuntivo"), false) == QLatin1String("1");
    // The carriers, VAT kinds, agents and carriage terms are the customers'.
    if (fornitori) {
        // Suppliers still step over the first four combos, so that the fifth one taken is the
        // price type for them as for customers. Further down one more call steps over the carriage
        // terms for the same reason.
        for (int n = 0; n < 4; ++n) prossima();
    } else {
        l.Vettori.Riempi(prossima(), db, QStringLiteral("SELECT DESCRIZIONE, CODICE FROM VETTORI ORDER BY DESCRIZIONE"), conVuota);
        l.TipiIva.Riempi(prossima(), db, QStringLiteral("SELECT DESCRIZIONE, CODICE FROM TIPIIVA ORDER BY DESCRIZIONE"), conVuota);
        // IS DISTINCT FROM keeps the agents whose CLASSIFICAZIONE1 is NULL; a plain <> would
        // compare to unknown and drop them. Outside the additional-agent mode this list holds all
        // agents, including those classified B2B.
        l.Agenti.Riempi(prossima(), db,
                        aggiuntivo ? QStringLiteral("SELECT DESCRIZIONE, CODICE FROM AGENTI WHERE CLASSIFICAZIONE1 IS DISTINCT "
                                                    "FROM 'AGGIUNTIVO' ORDER BY DESCRIZIONE")
                                   : QStringLiteral("SELECT DESCRIZIONE, CODICE FROM AGENTI ORDER BY DESCRIZIONE"),
                        conVuota);
        // The second list takes only agents whose classification is exactly AGGIUNTIVO or B2B,
        // depending on the mode. The text joined into the query is one of these two constants, so
        // no typed value reaches the SQL.
        l.AgentiB2B.Riempi(prossima(), db,
                           QStringLiteral("SELECT DESCRIZIONE, CODICE FROM AGENTI WHERE CLASSIFICAZIONE1 = '") +
                               (aggiuntivo ? QStringLiteral("AGGIUNTIVO") : QStringLiteral("B2B")) +
                               QStringLiteral("' ORDER BY DESCRIZIONE"),
                           conVuota);
        l.DidascaliaB2B = aggiuntivo ? QStringLiteral("Agente Aggiuntivo (B2B)") : QStringLiteral("Agente B2B");
    }
    l.TipiPrezzo.Riempi(prossima(), db, QStringLiteral("SELECT DESCRIZIONE, CODICE FROM TIPIPR ORDER BY DESCRIZIONE"), conVuota);
    if (fornitori) prossima();
    else l.Porti.Riempi(prossima(), db, QStringLiteral("SELECT DESCRIZIONE, CODICE FROM PORTO ORDER BY DESCRIZIONE"), conVuota);
    // The classification lists are told apart by their stored value: the row keeps the
    // DESCRIZIONE, not a CODICE, which is why ButtonClassificazioneClick searches by DESCRIZIONE
    // and looks its answer up in Valori.
    l.Classe1.Riempi(prossima(), db,
                     QStringLiteral("SELECT DESCRIZIONE, DESCRIZIONE1 FROM %1 ORDER BY DESCRIZIONE").arg(classe1), conVuota,
                     VoceAllineata);
    l.Classe2.Riempi(prossima(), db,
                     QStringLiteral("SELECT DESCRIZIONE, DESCRIZIONE1 FROM %1 ORDER BY DESCRIZIONE").arg(classe2), conVuota,
                     VoceAllineata);
    // The suppliers' currencies (INFO7 keeps the code).
    if (fornitori)
        l.Valute.Riempi(prossima(), db, QStringLiteral("SELECT DESCRIZIONE, CODICE FROM DIVISE ORDER BY DESCRIZIONE"),
                        conVuota);
    // The second description of each classification, for the detail frame.
    QStringList nomi;
    // These lists run parallel to Valori of the classification lists: same table, same ORDER BY,
    // one entry per row. The read-only frame finds a position in Valori and reads the second
    // description at that position, so the query and the one that filled the list must change
    // together.
    LeggiCoppie(db, QStringLiteral("SELECT DESCRIZIONE, DESCRIZIONE1 FROM %1 ORDER BY DESCRIZIONE").arg(classe1), nomi,
                l.Classe1Descrizione1);
    LeggiCoppie(db, QStringLiteral("SELECT DESCRIZIONE, DESCRIZIONE1 FROM %1 ORDER BY DESCRIZIONE").arg(classe2), nomi,
                l.Classe2Descrizione1);
    // With a blank first choice every row moves down by one: the first row of the table sits at
    // position 1 instead of 0. The blank put in front here moves the second descriptions by the
    // same step.
    if (conVuota) {
        l.Classe1Descrizione1.prepend(QString());
        l.Classe2Descrizione1.prepend(QString());
    }
}

bool numeroIntero(const QString& t)
{
    // An optional minus and up to 13 digits, which fits a 64-bit integer. Points, blanks and a
    // plus sign are refused.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,13}$"));
    return re.match(t).hasMatch();
}

// A number written with the decimal comma (the only separator read).
bool numeroVirgola(const QString& t)
{
    // "1234,5" and "-7" pass; "1.234,50", ",5" and "12," do not, since a point is refused and the
    // comma needs digits on both sides. Memorizza turns the comma into a point only after this
    // check.
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,13}(,[0-9]+)?$"));
    return re.match(t).hasMatch();
}

bool leggiData(const QString& t, QDate& d)
{
    // The pattern wants two digits for day and month, so "01/02/2024" passes and "1/2/2024" does
    // not. A day that does not exist, such as 31/02/2024, is refused too, and d is then an invalid
    // date.
    d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    return d.isValid();
}

QString testoCampo(plat::Dataset* ds, const char* nome)
{
    // No dataset, a column the table does not have and a NULL all give an empty text. The callers
    // count on this: the supplier page loads its hidden customer inputs through here as well.
    plat::Field* f = ds ? ds->findField(QLatin1String(nome)) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

// Shown by the help button next to the currency in both frames. The text holds accented letters in
// UTF-8, hence the fromUtf8 where it is used.
const char* const kAiutoValuta =
    "La sezione di assegnazione valuta può essere abilitata o disabilitata in base ad un check abbinato ad info7 nelle "
    "personalizzazioni dei fornitori";

} // namespace

QStringList LeggiCodiciPrioritari(const QString& testo)
{
    // Splits on commas and blanks outside double quotes and drops the quotes themselves. For 10,
    // "A B",22 the comma stores 10, the blank after it finds nothing collected and adds no entry,
    // the quoted blank stays in the text, and the result is 10, A B and 22.
    QStringList voci;
    QString voce;
    bool virgolette = false;
    for (const QChar c : testo) {
        if (c == QLatin1Char('"')) {
            virgolette = !virgolette;
        } else if (!virgolette && (c == QLatin1Char(',') || c == QLatin1Char(' '))) {
            if (!voce.isEmpty()) voci << voce;
            voce.clear();
        } else {
            voce += c;
        }
    }
    // The last entry has no separator behind it and is stored here. A quote left open makes the
    // rest of the text one entry, separators included.
    if (!voce.isEmpty()) voci << voce;
    return voci;
}

QString ScriviCodiciPrioritari(const QStringList& voci)
{
    QStringList out;
    for (const QString& v : voci) {
        // Quotes go only around entries holding a blank, a comma or a quote, so that
        // LeggiCodiciPrioritari does not split them on the way back: the entries 10 and A B become
        // 10,"A B".
        const bool cita = v.contains(QLatin1Char(' ')) || v.contains(QLatin1Char(',')) || v.contains(QLatin1Char('"'));
        out << (cita ? QLatin1Char('"') + v + QLatin1Char('"') : v);
    }
    return out.join(QLatin1Char(','));
}

QString AggiungiCodicePrioritario(const QString& lista, const QString& codice)
{
    QStringList voci = LeggiCodiciPrioritari(lista);
    // An empty code or one already listed returns the text exactly as typed, spacing included.
    // Otherwise the whole list is written anew with commas: adding 4 to "10 22" gives "10,22,4".
    // The comparison is on text, so "04" and "4" count as two codes.
    if (codice.isEmpty() || voci.contains(codice)) return lista;
    voci << codice;
    return ScriviCodiciPrioritari(voci);
}

TFrameClientiPagina2Edit2::TFrameClientiPagina2Edit2(QWidget* parent, TTipoAnagrafica tipo)
    : plat::Frame(parent), Tipo(tipo)
{
    const bool fornitori = Fornitori();
    setObjectName(fornitori ? QStringLiteral("FrameFornitoPagina2Edit2") : QStringLiteral("FrameClientiPagina2Edit2"));
    auto* g = new QGridLayout(this);
    g->setVerticalSpacing(2);
    // A length of 0 would leave Qt's default limit in place; the calls here all give one. The
    // limits act on typing and on loading alike, as setText cuts a longer text.
    auto e = [&](int lunghezza) {
        auto* x = new QLineEdit(this);
        if (lunghezza) x->setMaxLength(lunghezza);
        return x;
    };
    auto combo = [&](bool courier = false) {
        auto* c = new QComboBox(this);
        if (courier) {
            // Only the two classification combos ask for this font, and theirs are the lists
            // filled with VoceAllineata. The style hint lets Qt choose another fixed-pitch font
            // where Courier New is not installed.
            QFont f(QStringLiteral("Courier New"));
            f.setStyleHint(QFont::Monospace);
            c->setFont(f);
        }
        return c;
    };
    // Puts the caption in column c and the widget in c + 1, so a pair takes 1 + span columns. The
    // caption is tied to its widget here, which lets NascondiConDidascalia hide both later from
    // the widget alone.
    auto metti = [&](int r, int c, const QString& didascalia, QWidget* w, int span = 1) {
        g->addWidget(EtichettaPulsante(didascalia, w, this), r, c);
        g->addWidget(w, r, c + 1, 1, span);
    };
    auto* lettera = new QLabel(QStringLiteral("Lettera di\nEsenzione\nI.V.A."), this);
    g->addWidget(lettera, 0, 0, 3, 1);
    EditNumProtLettEsIva = e(20);
    metti(0, 1, QStringLiteral("Num.Lett."), EditNumProtLettEsIva);
    EditDataLettEsIva = e(10);
    metti(0, 3, QStringLiteral("Data Lett."), EditDataLettEsIva);
    EditNumProtIntLettEsIva = e(20);
    metti(1, 1, QStringLiteral("N.Prot.I."), EditNumProtIntLettEsIva);
    EditDataRegLettEsIva = e(10);
    metti(1, 3, QStringLiteral("Data Reg"), EditDataRegLettEsIva);
    EditDataFineRegLettEsIva = e(10);
    metti(2, 1, QStringLiteral("Data fine es."), EditDataFineRegLettEsIva);
    EditPlafond = e(20);
    metti(2, 3, QStringLiteral("Plafond"), EditPlafond);
    EditProtocolloEsAgenziaEntrate = e(30);
    metti(3, 1, QStringLiteral("Numero Ag. En."), EditProtocolloEsAgenziaEntrate);
    EditDataProtEsAgenziaEntrate = e(10);
    metti(3, 3, QStringLiteral("Data Ag. En."), EditDataProtEsAgenziaEntrate);
    ButtonCodIvaAbituale = new QPushButton(QStringLiteral("&Codice iva abituale"), this);
    EditCodIvaAbituale = e(10);
    StaticCodIva = new QLabel(this);
    g->addWidget(ButtonCodIvaAbituale, 4, 0);
    g->addWidget(EditCodIvaAbituale, 4, 1);
    g->addWidget(StaticCodIva, 4, 2, 1, 2);
    CheckAllegatoIVA = new QCheckBox(QStringLiteral("Allegato IVA"), this);
    g->addWidget(CheckAllegatoIVA, 4, 4);
    // From here on r is the running grid row. Each recipient block takes four rows: the first
    // fills 5 to 8, the second 9 to 12, and the carrier row comes out as 13. Rows 0 to 4 are fixed
    // numbers.
    int r = 5;
    // The pointers come in by reference because the lambda creates the widgets and stores them in
    // the frame's members. The lambda also advances the shared row counter, so the two calls must
    // stay in this order.
    auto destinatario = [&](int n, QPlainTextEdit*& rag, QLineEdit*& ind, QLineEdit*& cap, QLineEdit*& citta,
                            QLineEdit*& prov, QLineEdit*& naz, QLineEdit*& sigla, QComboBox*& tipo) {
        g->addWidget(new QLabel(QStringLiteral("Destinatario %1:").arg(n), this), r, 0);
        if (n == 1) {
            ButtonDuplica = new QPushButton(QStringLiteral("D&uplica"), this);
            ButtonDuplica->setObjectName(QStringLiteral("ButtonDuplica"));
            g->addWidget(ButtonDuplica, r + 1, 0);
        }
        rag = new QPlainTextEdit(this);
        rag->setFixedHeight(36);
        metti(r, 1, QStringLiteral("Rag.Soc."), rag, 3);
        ++r;
        ind = e(64);
        metti(r, 1, QStringLiteral("Indirizzo"), ind, 3);
        ++r;
        cap = e(5);
        metti(r, 1, QStringLiteral("CAP"), cap);
        citta = e(64);
        metti(r, 3, QStringLiteral("Città"), citta);
        prov = e(2);
        metti(r, 5, QStringLiteral("Prov."), prov);
        ++r;
        naz = e(32);
        metti(r, 1, QStringLiteral("Naz."), naz);
        sigla = e(4);
        metti(r, 3, QStringLiteral("Sigla"), sigla);
        tipo = combo();
        (n == 1 ? TipiPaese1 : TipiPaese2).RiempiElenco(tipo, {QString(), QStringLiteral("C"), QStringLiteral("E")});
        metti(r, 5, QStringLiteral("Tipo"), tipo);
        ++r;
    };
    destinatario(1, MemoDRagSoc1, EditDIndirizzo1, EditDCap1, EditDCitta1, EditDProvincia1, EditDNazione1,
                 EditDCodicePaese1, ComboTipoPaese1);
    destinatario(2, MemoDRagSoc2, EditDIndirizzo2, EditDCap2, EditDCitta2, EditDProvincia2, EditDNazione2,
                 EditDCodicePaese2, ComboTipoPaese2);
    ComboVettoreAbituale = combo();
    metti(r, 0, QStringLiteral("Vettore Abituale"), ComboVettoreAbituale);
    ComboTipoIva = combo();
    metti(r, 2, QStringLiteral("Tipo IVA"), ComboTipoIva);
    ComboPorto = combo();
    metti(r, 4, QStringLiteral("Porto"), ComboPorto);
    ++r;
    ComboAgente = combo();
    metti(r, 0, QStringLiteral("Agente"), ComboAgente);
    ComboAgenteB2B = combo();
    ButtonAgenteB2B = EtichettaPulsante(QStringLiteral("Agente B2B"), ComboAgenteB2B, this);
    g->addWidget(ButtonAgenteB2B, r, 2);
    g->addWidget(ComboAgenteB2B, r, 3);
    ComboTipoPrezzo = combo();
    metti(r, 4, QStringLiteral("Tipo Prez."), ComboTipoPrezzo);
    ++r;
    ButtonClassificazione1 = new QPushButton(QStringLiteral("Classif.&1"), this);
    ComboClassificazione1 = combo(true);
    g->addWidget(ButtonClassificazione1, r, 0);
    g->addWidget(ComboClassificazione1, r, 1, 1, 2);
    ButtonClassificazione2 = new QPushButton(QStringLiteral("Classif.&2"), this);
    ComboClassificazione2 = combo(true);
    g->addWidget(ButtonClassificazione2, r, 3);
    g->addWidget(ComboClassificazione2, r, 4, 1, 2);
    ++r;
    EditInfo1 = e(15);
    metti(r, 0, QStringLiteral("Info 1"), EditInfo1);
    EditInfo2 = e(40);
    metti(r, 2, QStringLiteral("Info 2"), EditInfo2);
    ++r;
    MemoNoteTecniche = new QPlainTextEdit(this);
    MemoNoteTecniche->setFixedHeight(60);
    metti(r, 0, QStringLiteral("Note tecniche"), MemoNoteTecniche, 4);
    ButtonHelp = new QPushButton(QStringLiteral("?"), this);
    g->addWidget(ButtonHelp, r, 5);
    g->setRowStretch(r + 1, 1);
    // The supplier page first builds all the customer widgets and then hides some, so the members
    // used by shared code such as campiTesto are valid pointers in both kinds. The supplier's own
    // widgets go into grid cells 0 and 1, which the hidden ones no longer take up.
    if (fornitori) {
        // No letter of intent, carrier, VAT kind, agents or carriage terms;
        // the priority VAT codes, the block and the currency in their place.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 EditNumProtLettEsIva, EditDataLettEsIva, EditNumProtIntLettEsIva, EditDataRegLettEsIva,
                 EditDataFineRegLettEsIva, EditPlafond, EditProtocolloEsAgenziaEntrate, EditDataProtEsAgenziaEntrate,
                 ComboVettoreAbituale, ComboTipoIva, ComboPorto, ComboAgente, ComboAgenteB2B})
            NascondiConDidascalia(w);
        lettera->hide();
        ButtonCodIvaPrioritari = new QPushButton(QStringLiteral("Codici iva prioritari"), this);
        EditCodIvaPrioritari = e(60);
        EditCodIvaPrioritari->setObjectName(QStringLiteral("EditCodIvaPrioritari"));
        g->addWidget(ButtonCodIvaPrioritari, 0, 0);
        g->addWidget(EditCodIvaPrioritari, 0, 1, 1, 3);
        CheckBlocco = new QCheckBox(QStringLiteral("Blocco"), this);
        g->addWidget(CheckBlocco, 0, 4);
        ComboValuta = combo();
        ComboValuta->setObjectName(QStringLiteral("ComboValuta"));
        metti(1, 0, QStringLiteral("Valuta"), ComboValuta, 2);
        ButtonHelpValuta = new QPushButton(QStringLiteral("?"), this);
        g->addWidget(ButtonHelpValuta, 1, 3);
        connect(ButtonCodIvaPrioritari, &QPushButton::clicked, this, [this] { ButtonCodIvaPrioritariClick(); });
        connect(ButtonHelpValuta, &QPushButton::clicked, this, [] {
            plat::messageDlg(QString::fromUtf8(kAiutoValuta), plat::MsgType::Information, plat::mbOK);
        });
    }

    // The description is looked up 400 ms after the last change, not at each key. TabX is tested
    // because the window sets it after construction, and without it there is no database to ask.
    CollegaDecodifica(TimerCodIva, 400, this, [this] {
        if (TabX) StaticCodIva->setText(descrizioneIva(ctx(), EditCodIvaAbituale->text()));
    });
    // The priority codes input exists only for suppliers, hence the null test. Clearing the label
    // at once keeps the description of the former code from standing beside the one being typed
    // until the timer fires.
    for (QLineEdit* x : {EditCodIvaAbituale, EditCodIvaPrioritari}) {
        if (!x) continue;
        // The description is always that of the usual code.
        connect(x, &QLineEdit::textChanged, this, [this] {
            StaticCodIva->clear();
            RiavviaDecodifica(TimerCodIva);
        });
    }
    // A point typed in the plafond becomes the decimal comma.
    connect(EditPlafond, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.contains(QLatin1Char('.'))) return;
        const int pos = EditPlafond->cursorPosition();
        EditPlafond->setText(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')));
        EditPlafond->setCursorPosition(pos);
    });
    connect(ButtonCodIvaAbituale, &QPushButton::clicked, this, [this] { ButtonCodIvaAbitualeClick(); });
    connect(ButtonClassificazione1, &QPushButton::clicked, this, [this] { ButtonClassificazioneClick(1); });
    connect(ButtonClassificazione2, &QPushButton::clicked, this, [this] { ButtonClassificazioneClick(2); });
    connect(ButtonHelp, &QPushButton::clicked, this, [this] { ButtonHelpClick(); });
    // The look-up buttons start disabled and wait for the caller to switch them on through
    // AbilitaControlli.
    AbilitaControlli(false);
}

void TFrameClientiPagina2Edit2::Inizializza()
{
    // The order of the combos is the contract of caricaListe. ComboValuta comes last because only
    // the supplier branch takes a ninth combo; for customers the calls stop after the eighth.
    caricaListe(Liste, ctx(), DataModule, true, Fornitori(),
                {ComboVettoreAbituale, ComboTipoIva, ComboAgente, ComboAgenteB2B, ComboTipoPrezzo, ComboPorto,
                 ComboClassificazione1, ComboClassificazione2, ComboValuta});
    ButtonAgenteB2B->setText(Liste.DidascaliaB2B);
    if (Fornitori()) {
        // The currency is the information page's INFO7 when the company
        // says so.
        ValutaDisabilitata = DataModule->ValoreTabX(QStringLiteral("ForDisabilitaAssValutaDoc"), false) == QLatin1String("1");
        // The same flag makes memorizzaFornitore leave INFO7 out. A disabled combo still shows the
        // stored currency, because listeColonne keeps it in the table.
        ComboValuta->setEnabled(!ValutaDisabilitata);
    }
}

// One table of list, combo and column, shared by clearing and loading. It does not cover storing:
// a list added here also needs its line in Memorizza or memorizzaFornitore. The entries point at
// members of the frame, so they must not outlive it.
std::vector<TFrameClientiPagina2Edit2::TListaColonna> TFrameClientiPagina2Edit2::listeColonne()
{
    std::vector<TListaColonna> l = {
        {&TipiPaese1, ComboTipoPaese1, "DTIPOPAESE1"},
        {&TipiPaese2, ComboTipoPaese2, "DTIPOPAESE2"},
        {&Liste.TipiPrezzo, ComboTipoPrezzo, "TIPOPREZZO"},
        {&Liste.Classe1, ComboClassificazione1, "CLASSIFICAZIONE1"},
        {&Liste.Classe2, ComboClassificazione2, "CLASSIFICAZIONE2"},
    };
    if (Fornitori()) {
        l.push_back({&Liste.Valute, ComboValuta, "INFO7"});
    } else {
        for (TListaColonna c : std::initializer_list<TListaColonna>{{&Liste.Vettori, ComboVettoreAbituale, "VETTOREABITUALE"},
                                                                     {&Liste.TipiIva, ComboTipoIva, "TIPOIVA"},
                                                                     {&Liste.Agenti, ComboAgente, "AGENTE"},
                                                                     {&Liste.AgentiB2B, ComboAgenteB2B, "AGENTEB2B"},
                                                                     {&Liste.Porti, ComboPorto, "PORTO"}})
            l.push_back(c);
    }
    return l;
}

void TFrameClientiPagina2Edit2::SettaPerInserimento()
{
    // Clears by widget type, so inputs added later are covered without a change here, the hidden
    // ones included. Index 0 is the blank choice, as Inizializza loads the lists with one; an
    // empty combo gets -1.
    for (QLineEdit* x : findChildren<QLineEdit*>()) x->clear();
    for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>()) m->clear();
    for (QComboBox* c : findChildren<QComboBox*>()) c->setCurrentIndex(c->count() ? 0 : -1);
    // No entry of the record shown before stays in the lists.
    for (const TListaColonna& l : listeColonne()) l.Lista->Seleziona(l.Combo, QString());
    CheckAllegatoIVA->setChecked(false);
    if (CheckBlocco) CheckBlocco->setChecked(false);
}

std::vector<std::pair<QLineEdit*, const char*>> TFrameClientiPagina2Edit2::campiTesto() const
{
    // Pairs each plain input with its column for loading and for InputColonna. Memorizza does not
    // use it, since dates, decimals and codes are converted there one by one. CODICIIVAPRIORITARI
    // is handled apart because its input exists for suppliers only.
    return {
        {EditNumProtLettEsIva, "NUMPROTLETTESIVA"}, {EditDataLettEsIva, "DATALETTESIVA"},
        {EditNumProtIntLettEsIva, "NUMPROTINTLETTESIVA"}, {EditDataRegLettEsIva, "DATAREGLETTESIVA"},
        {EditDataFineRegLettEsIva, "DATAFINEESENZIONE"}, {EditPlafond, "PLAFOND"},
        {EditDataProtEsAgenziaEntrate, "DATAPROTESAGENZIAENTRATE"},
        {EditProtocolloEsAgenziaEntrate, "PROTOCOLLOESAGENZIAENTRATE"}, {EditCodIvaAbituale, "CODIVAABITUALE"},
        {EditDIndirizzo1, "DINDIRIZZO1"}, {EditDCap1, "DCAP1"}, {EditDCitta1, "DCITTA1"}, {EditDProvincia1, "DPROVINCIA1"},
        {EditDNazione1, "DNAZIONE1"}, {EditDCodicePaese1, "DCODICEPAESE1"}, {EditDIndirizzo2, "DINDIRIZZO2"},
        {EditDCap2, "DCAP2"}, {EditDCitta2, "DCITTA2"}, {EditDProvincia2, "DPROVINCIA2"}, {EditDNazione2, "DNAZIONE2"},
        {EditDCodicePaese2, "DCODICEPAESE2"}, {EditInfo1, "INFO1"}, {EditInfo2, "INFO2"},
    };
}

QWidget* TFrameClientiPagina2Edit2::InputColonna(const QString& colonna) const
{
    const std::pair<QWidget*, const char*> altri[] = {{MemoDRagSoc1, "DRAGSOC1"}, {MemoDRagSoc2, "DRAGSOC2"},
                                                      {ComboTipoPaese1, "DTIPOPAESE1"}, {ComboTipoPaese2, "DTIPOPAESE2"}};
    // Column names are compared exactly, in upper case. The multi-line names and the country kinds
    // are tried first, then the plain inputs; other combos, check boxes and the technical notes
    // have no entry and give null.
    for (const auto& [w, n] : altri)
        if (colonna == QLatin1String(n)) return w;
    for (const auto& [e, n] : campiTesto())
        if (colonna == QLatin1String(n)) return e;
    return nullptr;
}

void TFrameClientiPagina2Edit2::SettaPerEditazione()
{
    plat::Dataset* ds = SourceClienti->dataSet();
    auto t = [&](const char* n) { return testoCampo(ds, n); };
    // Setting the usual VAT code fires textChanged, which restarts the description timer, so no
    // look-up is needed here. A dataset pointer of null leaves every input empty through
    // testoCampo.
    for (const auto& [x, n] : campiTesto()) x->setText(t(n));
    // The plafond without the thousands points of the display form.
    EditPlafond->setText(EditPlafond->text().remove(QLatin1Char('.')));
    MemoDRagSoc1->setPlainText(t("DRAGSOC1"));
    MemoDRagSoc2->setPlainText(t("DRAGSOC2"));
    MemoNoteTecniche->setPlainText(t("NOTETECNICHE"));
    CheckAllegatoIVA->setChecked(t("ALLEGATOIVA") == QLatin1String("1"));
    // A stored value no longer in its list is shown as such and kept.
    for (const TListaColonna& l : listeColonne()) l.Lista->Seleziona(l.Combo, t(l.Colonna));
    if (Fornitori()) {
        EditCodIvaPrioritari->setText(t("CODICIIVAPRIORITARI"));
        CheckBlocco->setChecked(t("BLOCCO") == QLatin1String("1"));
    }
}

void TFrameClientiPagina2Edit2::AbilitaControlli(bool on)
{
    // ButtonCodIvaPrioritari is created only on the supplier page, hence the null test in the
    // loop. The help buttons are not in the list and stay usable while the others are off.
    for (QPushButton* b : {ButtonCodIvaAbituale, ButtonClassificazione1, ButtonClassificazione2, ButtonDuplica,
                           ButtonCodIvaPrioritari})
        if (b) b->setEnabled(on);
}

// Returns false after one message, with the caller's list untouched, or true with the list
// replaced. Suppliers branch off at once to their own checks and columns; everything below the
// branch is for customers.
bool TFrameClientiPagina2Edit2::Memorizza(TAssegnazioni& a)
{
    auto avviso = [](const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); };
    if (Fornitori()) return memorizzaFornitore(a);
    // The dates start invalid and are filled only by a successful check below. An input left empty
    // therefore stays invalid and is stored as NULL by dataV.
    QDate dLett, dReg, dFine, dAge;
    const QString num = EditNumProtLettEsIva->text(), iva = EditCodIvaAbituale->text();
    // The checks in order, each only while the earlier ones passed; an
    // empty input is never refused.
    enum Tipo { Intero, Data, Virgola };
    // The data pointer is followed only for rows of kind Data, so the other rows can hold null,
    // but a new date row must name its target. The order of the rows decides which message the
    // user sees first.
    const struct {
        QLineEdit* edit;
        Tipo tipo;
        QDate* data;
        const char* messaggio;
    } controlli[] = {
        {EditNumProtLettEsIva, Intero, nullptr, "Specificare un valore numerico valido per \"Num.Lett.\""},
        {EditDataLettEsIva, Data, &dLett, "Specificare una data valida per \"Data Lett.\""},
        {EditNumProtIntLettEsIva, Intero, nullptr, "Specificare un valore numerico valido per \"N.Prot.I.\""},
        {EditDataRegLettEsIva, Data, &dReg, "Specificare una data valida per \"Data Reg\""},
        {EditDataFineRegLettEsIva, Data, &dFine, "Specificare una data valida per \"Data fine es.\""},
        {EditInfo2, Virgola, nullptr, "Specificare un valore numerico valido per \"Info 2\""},
        {EditPlafond, Virgola, nullptr, "Specificare un valore numerico valido per Plafond"},
        {EditDataProtEsAgenziaEntrate, Data, &dAge, "Specificare una data valida per Data Agenzia Entrate"},
    };
    for (const auto& c : controlli) {
        const QString t = c.edit->text();
        if (t.isEmpty()) continue;
        const bool valido = c.tipo == Intero ? numeroIntero(t) : c.tipo == Virgola ? numeroVirgola(t) : leggiData(t, *c.data);
        if (!valido) {
            avviso(QString::fromUtf8(c.messaggio));
            return false;
        }
    }
    QString aliquota;
    if (!iva.isEmpty()) {
        static const QRegularExpression re(QStringLiteral("^[0-9]{1,9}$"));
        bool esiste = false;
        // A text that is not a whole number counts as a code that does not exist, and no query is
        // run. The statement and its transaction object end with this block, before the message
        // box below waits for the user.
        if (re.match(iva).hasMatch()) {
            TransazioneLettura tr(&ctx()->IBDatabase1);
            plat::Statement s(&ctx()->IBDatabase1, tr.get());
            s.setSql(QStringLiteral("SELECT ALIQUOTA FROM CODIVA WHERE CODICE = :CODICE"));
            s.setParam(QStringLiteral("CODICE"), iva.toLongLong());
            s.execQuery();
            esiste = !s.eof();
            // The rate is cut to its whole part: 22.0 gives "22". A NULL rate leaves the text
            // empty, and then the exemption question further down is not asked.
            if (esiste && !s.field(0).isNull()) aliquota = QString::number(qint64(s.field(0).asFloat()));
            s.close();
        }
        if (!esiste) {
            avviso(QStringLiteral("Impostato per Codice iva abituale un valore inesistente"));
            // Focus moves only when the window shows this page.
            if (PaginaVisibile()) EditCodIvaAbituale->setFocus();
            return false;
        }
    }
    // The code to store is kept apart from the typed one, because the user may accept the
    // exemption code below. The assignments must use codiceIva and not iva, which was read before
    // the question.
    QString codiceIva = iva;
    // Asked only when a letter number goes with a code whose rate is above zero. Number 15 with a
    // 22 percent code leads to the question; without a number, or with a rate of 0, it is skipped.
    if (!num.isEmpty() && !iva.isEmpty() && !aliquota.isEmpty() && aliquota.toLongLong() > 0) {
        const QString esenzione = DataModule->ValoreTabX(QStringLiteral("CodiceIVAEsenzione"), false);
        // With no default exemption code configured there is nothing to offer, so storing is
        // refused. With one configured the user decides, and No goes on with the typed code.
        if (esenzione.isEmpty()) {
            avviso(QStringLiteral("Attenzione: è stato settato un Codice IVA abituale con un'aliquota che non implica l'esenzione"));
            return false;
        }
        if (plat::messageDlg(QStringLiteral("Attenzione: è stato settato un Codice IVA abituale con un'aliquota che non "
                                            "implica l'esenzione.\r\nAssegnare il codice IVA esenzione di default?\r\n(Yes: "
                                            "assegna il codice IVA esenzione di default, No: continua lo stesso)"),
                             plat::MsgType::Warning, plat::mbYesNo) == plat::mrYes) {
            EditCodIvaAbituale->setText(esenzione);
            codiceIva = esenzione;
        }
    }

    // The list is emptied only now that all checks have passed.
    a.clear();
    auto testo = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    auto dataV = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    // Turns the checked "1234,50" into "1234.50", still as text. The parameter is taken by value
    // because replace changes it in place.
    auto virgola = [](QString t) { return t.isEmpty() ? QVariant() : QVariant(t.replace(QLatin1Char(','), QLatin1Char('.'))); };
    // The blank choice has an empty value and is stored as NULL, not as an empty code.
    auto lista = [](const TListaScelta& l, QComboBox* c) {
        const QString v = l.Valore(c);
        return v.isEmpty() ? QVariant() : QVariant(v);
    };
    a.emplace_back(QStringLiteral("NUMPROTLETTESIVA"), ValoreConApici(num));
    a.emplace_back(QStringLiteral("DATALETTESIVA"), dataV(dLett));
    a.emplace_back(QStringLiteral("NUMPROTINTLETTESIVA"), testo(EditNumProtIntLettEsIva->text()));
    a.emplace_back(QStringLiteral("DATAREGLETTESIVA"), dataV(dReg));
    a.emplace_back(QStringLiteral("DATAFINEESENZIONE"), dataV(dFine));
    a.emplace_back(QStringLiteral("PLAFOND"), virgola(EditPlafond->text()));
    a.emplace_back(QStringLiteral("DATAPROTESAGENZIAENTRATE"), dataV(dAge));
    a.emplace_back(QStringLiteral("PROTOCOLLOESAGENZIAENTRATE"), testo(EditProtocolloEsAgenziaEntrate->text()));
    a.emplace_back(QStringLiteral("VETTOREABITUALE"), lista(Liste.Vettori, ComboVettoreAbituale));
    a.emplace_back(QStringLiteral("CODIVAABITUALE"), testo(codiceIva));
    a.emplace_back(QStringLiteral("ALLEGATOIVA"), InterruttoreUnoZero(CheckAllegatoIVA->isChecked()));
    assegnaDestinazione(a, 1);
    a.emplace_back(QStringLiteral("TIPOIVA"), lista(Liste.TipiIva, ComboTipoIva));
    a.emplace_back(QStringLiteral("AGENTE"), lista(Liste.Agenti, ComboAgente));
    a.emplace_back(QStringLiteral("TIPOPREZZO"), lista(Liste.TipiPrezzo, ComboTipoPrezzo));
    assegnaDestinazione(a, 2);
    a.emplace_back(QStringLiteral("CLASSIFICAZIONE1"), lista(Liste.Classe1, ComboClassificazione1));
    a.emplace_back(QStringLiteral("CLASSIFICAZIONE2"), lista(Liste.Classe2, ComboClassificazione2));
    a.emplace_back(QStringLiteral("INFO1"), ValoreConApici(EditInfo1->text()));
    a.emplace_back(QStringLiteral("INFO2"), virgola(EditInfo2->text()));
    a.emplace_back(QStringLiteral("PORTO"), lista(Liste.Porti, ComboPorto));
    a.emplace_back(QStringLiteral("NOTETECNICHE"), testo(MemoNoteTecniche->toPlainText()));
    a.emplace_back(QStringLiteral("AGENTEB2B"), lista(Liste.AgentiB2B, ComboAgenteB2B));
    return true;
}

void TFrameClientiPagina2Edit2::assegnaDestinazione(TAssegnazioni& a, int numero) const
{
    // Any number other than 1 reads the second set of inputs, while the number itself ends the
    // column names, so 1 and 2 are the only useful arguments. With 2, the stem DCAP becomes DCAP2
    // and takes its text from EditDCap2.
    const bool uno = numero == 1;
    const QString n = QString::number(numero);
    auto testo = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    const QString tipo = (uno ? TipiPaese1 : TipiPaese2).Valore(uno ? ComboTipoPaese1 : ComboTipoPaese2);
    a.emplace_back(QStringLiteral("DRAGSOC") + n, ValoreConApici((uno ? MemoDRagSoc1 : MemoDRagSoc2)->toPlainText()));
    a.emplace_back(QStringLiteral("DINDIRIZZO") + n, ValoreConApici((uno ? EditDIndirizzo1 : EditDIndirizzo2)->text()));
    a.emplace_back(QStringLiteral("DCAP") + n, testo((uno ? EditDCap1 : EditDCap2)->text()));
    a.emplace_back(QStringLiteral("DCITTA") + n, ValoreConApici((uno ? EditDCitta1 : EditDCitta2)->text()));
    a.emplace_back(QStringLiteral("DPROVINCIA") + n, testo((uno ? EditDProvincia1 : EditDProvincia2)->text()));
    a.emplace_back(QStringLiteral("DNAZIONE") + n, testo((uno ? EditDNazione1 : EditDNazione2)->text()));
    a.emplace_back(QStringLiteral("DCODICEPAESE") + n, testo((uno ? EditDCodicePaese1 : EditDCodicePaese2)->text()));
    a.emplace_back(QStringLiteral("DTIPOPAESE") + n, testo(tipo));
}

bool TFrameClientiPagina2Edit2::memorizzaFornitore(TAssegnazioni& a)
{
    // A supplier page checks only its second information field.
    if (!EditInfo2->text().isEmpty() && !numeroVirgola(EditInfo2->text())) {
        plat::messageDlg(QStringLiteral("Specificare un valore numerico valido per \"Info 2\""), plat::MsgType::Warning,
                         plat::mbOK);
        return false;
    }
    // As on the customer page, the list is replaced only after the check passed. The columns
    // hidden for suppliers are not assigned at all, so their stored values are not touched by this
    // page.
    a.clear();
    auto testo = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    auto lista = [](const TListaScelta& l, QComboBox* c) {
        const QString v = l.Valore(c);
        return v.isEmpty() ? QVariant() : QVariant(v);
    };
    a.emplace_back(QStringLiteral("CODIVAABITUALE"), testo(EditCodIvaAbituale->text()));
    a.emplace_back(QStringLiteral("CODICIIVAPRIORITARI"), testo(EditCodIvaPrioritari->text()));
    a.emplace_back(QStringLiteral("ALLEGATOIVA"), InterruttoreUnoZero(CheckAllegatoIVA->isChecked()));
    // CheckBlocco and the priority codes input exist only when the frame was built for suppliers;
    // Memorizza comes here on the same condition.
    a.emplace_back(QStringLiteral("BLOCCO"), InterruttoreUnoZero(CheckBlocco->isChecked()));
    assegnaDestinazione(a, 1);
    assegnaDestinazione(a, 2);
    a.emplace_back(QStringLiteral("CLASSIFICAZIONE1"), lista(Liste.Classe1, ComboClassificazione1));
    a.emplace_back(QStringLiteral("CLASSIFICAZIONE2"), lista(Liste.Classe2, ComboClassificazione2));
    a.emplace_back(QStringLiteral("INFO1"), ValoreConApici(EditInfo1->text()));
    a.emplace_back(QStringLiteral("INFO2"), EditInfo2->text().isEmpty()
                                                ? QVariant()
                                                : QVariant(QString(EditInfo2->text()).replace(QLatin1Char(','), QLatin1Char('.'))));
    // The currency, unless the information page keeps INFO7.
    if (!ValutaDisabilitata) a.emplace_back(QStringLiteral("INFO7"), lista(Liste.Valute, ComboValuta));
    a.emplace_back(QStringLiteral("NOTETECNICHE"), testo(MemoNoteTecniche->toPlainText()));
    a.emplace_back(QStringLiteral("TIPOPREZZO"), lista(Liste.TipiPrezzo, ComboTipoPrezzo));
    return true;
}

// Runs the VAT code search for both buttons and puts the chosen CODICE in risposta. With posiziona
// false no starting column is given, as an input holding several codes cannot name one row. A
// false result tells the callers to leave their input alone.
bool TFrameClientiPagina2Edit2::cercaCodiceIva(bool posiziona, const QString& posizione, QString& risposta)
{
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("CODIVA"), DataModule->CodiceProgetto, DataModule->SitFormCodIva,
                   DataModule->SitGrigliaCodIva,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("ALIQUOTA"), QStringLiteral("Aliquota")},
                    {QStringLiteral("DESCRIZIONERIDOTTA"), QStringLiteral("Descr. Ridotta")},
                    {QStringLiteral("DESCRIZIONEESTESA"), QStringLiteral("Descr. Estesa")}},
                   QStringLiteral("CODICE"), posiziona ? QStringLiteral("CODICE") : QString(), posizione);
    return EseguiRicerca(r, ctx()->GetNumUser(), risposta);
}

void TFrameClientiPagina2Edit2::ButtonCodIvaPrioritariClick()
{
    QString risposta;
    // An empty answer changes nothing here, while ButtonCodIvaAbitualeClick takes it as a wish to
    // clear its input: this one adds to a list, the other replaces a value.
    if (!cercaCodiceIva(false, QString(), risposta) || risposta.isEmpty()) return;
    EditCodIvaPrioritari->setFocus();
    const QString nuova = AggiungiCodicePrioritario(EditCodIvaPrioritari->text(), risposta);
    // Setting an equal text would still move the cursor and drop the undo history, so a code
    // already listed leaves the input alone.
    if (nuova != EditCodIvaPrioritari->text()) EditCodIvaPrioritari->setText(nuova);
}

void TFrameClientiPagina2Edit2::ButtonCodIvaAbitualeClick()
{
    QString risposta;
    if (!cercaCodiceIva(true, EditCodIvaAbituale->text(), risposta)) return;
    EditCodIvaAbituale->setFocus();
    EditCodIvaAbituale->setText(risposta);
}

void TFrameClientiPagina2Edit2::ButtonClassificazioneClick(int n)
{
    const bool uno = n == 1;
    const bool f = Fornitori();
    // Suppliers have separate settings for the search form and its grid; customers use one value
    // for both, which is why sitGriglia falls back to sit.
    const int sit = f ? (uno ? DataModule->SitFormClassificazione1Fornitori : DataModule->SitFormClassificazione2Fornitori)
                      : (uno ? DataModule->SitClassificazione1Clienti : DataModule->SitClassificazione2Clienti);
    const int sitGriglia = f ? (uno ? DataModule->SitGrigliaClassificazione1Fornitori
                                    : DataModule->SitGrigliaClassificazione2Fornitori)
                             : sit;
    TListaScelta& l = uno ? Liste.Classe1 : Liste.Classe2;
    QComboBox* c = uno ? ComboClassificazione1 : ComboClassificazione2;
    TZynRicerca r;
    const QString tabella = f ? (uno ? QStringLiteral("CLASSF1") : QStringLiteral("CLASSF2"))
                              : (uno ? QStringLiteral("CLASS1") : QStringLiteral("CLASS2"));
    PreparaRicerca(r, tabella, DataModule->CodiceProgetto, sit, sitGriglia,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")},
                    {QStringLiteral("DESCRIZIONE1"), QStringLiteral("Descrizione 1")}},
                   QStringLiteral("DESCRIZIONE"), QStringLiteral("DESCRIZIONE"), l.Valore(c));
    QString risposta;
    if (!EseguiRicerca(r, ctx()->GetNumUser(), risposta)) return;
    c->setFocus();
    // An empty answer, or a description that is not in the loaded list, gives -1, which leaves the
    // combo with no choice selected.
    c->setCurrentIndex(risposta.isEmpty() ? -1 : int(l.Valori.indexOf(risposta)));
}

void TFrameClientiPagina2Edit2::ButtonHelpClick()
{
    // Without a TabX the help form gets an empty program folder instead of reading through a null
    // pointer.
    MostraAiutoTag(Fornitori(), TabX ? ctx()->CartellaProgramma : QString());
}

// ---------------------------------------------------------------- detail frame

void MostraAiutoTag(bool fornitori, const QString& cartellaProgramma)
{
    // Shared by the input and the read-only frame. Both forms are modal and live on the stack, so
    // they are gone when the call returns.
    if (fornitori) {
        THelpTagNoteTecForForm f(nullptr, cartellaProgramma);
        f.showModal();
    } else {
        THelpTagNoteTecCliForm f(nullptr, cartellaProgramma);
        f.showModal();
    }
}

TFrameClientiPagina2Edit1::TFrameClientiPagina2Edit1(QWidget* parent, TTipoAnagrafica tipo)
    : plat::Frame(parent), Tipo(tipo)
{
    const bool fornitori = Fornitori();
    setObjectName(fornitori ? QStringLiteral("FrameFornitoPagina2Edit1") : QStringLiteral("FrameClientiPagina2Edit1"));
    SourceClienti.setObjectName(QStringLiteral("SourceClienti"));
    // The source is a member that also has the frame as its parent. Members are destroyed before
    // the QWidget base, and a destroyed QObject leaves its parent's child list, so it is not
    // deleted a second time.
    SourceClienti.setParent(this);
    SourceClienti.setAutoEdit(false);
    auto* g = new QGridLayout(this);
    g->setVerticalSpacing(2);
    // Creates a read-only field bound to a column, which then follows the current row by itself.
    // Only the plain labels made by etichetta need their text set, and rigaCambiata does that.
    auto dato = [&](int r, int c, const QString& didascalia, const char* colonna, int span = 1) {
        plat::DBEdit* x = CampoSolaLettura(this, &SourceClienti, QLatin1String(colonna));
        g->addWidget(DidascaliaPiatta(didascalia, this), r, c);
        g->addWidget(x, r, c + 1, 1, span);
        return x;
    };
    auto etichetta = [&](int r, int c, int span = 1) {
        auto* l = new QLabel(this);
        g->addWidget(l, r, c, 1, span);
        return l;
    };
    auto* lettera = new QLabel(QStringLiteral("Lettera di\nEsenzione\nI.V.A."), this);
    g->addWidget(lettera, 0, 0, 3, 1);
    // The letter-of-intent fields are collected while they are created, so that the supplier
    // branch below can hide them together with their captions.
    QList<QWidget*> soloClienti = {
        dato(0, 1, QStringLiteral("Num.Lett."), "NUMPROTLETTESIVA"),
        dato(0, 3, QStringLiteral("Data Lett."), "DATALETTESIVA"),
        dato(1, 1, QStringLiteral("N.Prot.I."), "NUMPROTINTLETTESIVA"),
        dato(1, 3, QStringLiteral("Data Reg"), "DATAREGLETTESIVA"),
        dato(2, 1, QStringLiteral("Data fine es."), "DATAFINEESENZIONE"),
        dato(2, 3, QStringLiteral("Plafond"), "PLAFOND"),
        dato(3, 1, QStringLiteral("Numero Ag. En."), "PROTOCOLLOESAGENZIAENTRATE"),
        dato(3, 3, QStringLiteral("Data Ag. En."), "DATAPROTESAGENZIAENTRATE")};
    EditCodIvaAbituale = dato(4, 0, QStringLiteral("Codice iva abituale"), "CODIVAABITUALE");
    StaticCodIva = etichetta(4, 2, 2);
    auto* allegato = new plat::DBCheckBox(QStringLiteral("Allegato IVA"), this);
    allegato->setDataSource(&SourceClienti);
    allegato->setDataField(QStringLiteral("ALLEGATOIVA"));
    allegato->setReadOnly(true);
    g->addWidget(allegato, 4, 4);
    int r = 5;
    // The same four rows per recipient as in the input frame, but as a loop: the number ends each
    // column name, so the two rounds show DRAGSOC1 to DTIPOPAESE1 and then DRAGSOC2 to
    // DTIPOPAESE2.
    for (int n = 1; n <= 2; ++n) {
        const QByteArray s = QByteArray::number(n);
        g->addWidget(new QLabel(QStringLiteral("Destinatario %1:").arg(n), this), r, 0);
        dato(r, 1, QStringLiteral("Rag.Soc."), ("DRAGSOC" + s).constData(), 3);
        ++r;
        dato(r, 1, QStringLiteral("Indirizzo"), ("DINDIRIZZO" + s).constData(), 3);
        ++r;
        dato(r, 1, QStringLiteral("CAP"), ("DCAP" + s).constData());
        dato(r, 3, QStringLiteral("Città"), ("DCITTA" + s).constData());
        dato(r, 5, QStringLiteral("Prov."), ("DPROVINCIA" + s).constData());
        ++r;
        dato(r, 1, QStringLiteral("Naz."), ("DNAZIONE" + s).constData());
        dato(r, 3, QStringLiteral("Sigla"), ("DCODICEPAESE" + s).constData());
        dato(r, 5, QStringLiteral("Tipo"), ("DTIPOPAESE" + s).constData());
        ++r;
    }
    auto didascalia = [&](int rr, int c, const QString& t) {
        QPushButton* b = DidascaliaPiatta(t, this);
        g->addWidget(b, rr, c);
        return b;
    };
    didascalia(r, 0, QStringLiteral("Vettore Abituale"));
    StaticVettore = etichetta(r, 1);
    didascalia(r, 2, QStringLiteral("Tipo IVA"));
    StaticTipoIva = etichetta(r, 3);
    didascalia(r, 4, QStringLiteral("Porto"));
    StaticPorto = etichetta(r, 5);
    ++r;
    didascalia(r, 0, QStringLiteral("Agente"));
    StaticAgente = etichetta(r, 1);
    // The button is not kept in a member. Its object name is how Inizializza finds it again to put
    // in the caption that depends on the agent mode.
    didascalia(r, 2, QStringLiteral("Agente B2B"))->setObjectName(QStringLiteral("ButtonAgenteB2B"));
    StaticAgenteB2B = etichetta(r, 3);
    didascalia(r, 4, QStringLiteral("Tipo Prez."));
    StaticTipoPrezzo = etichetta(r, 5);
    ++r;
    EditClassificazione1 = dato(r, 0, QStringLiteral("Classif.1"), "CLASSIFICAZIONE1");
    StaticClassificazione1 = etichetta(r, 2);
    EditClassificazione2 = dato(r, 3, QStringLiteral("Classif.2"), "CLASSIFICAZIONE2");
    StaticClassificazione2 = etichetta(r, 5);
    ++r;
    dato(r, 0, QStringLiteral("Info 1"), "INFO1");
    dato(r, 2, QStringLiteral("Info 2"), "INFO2");
    ++r;
    auto* note = new plat::DBMemo(this);
    note->setDataSource(&SourceClienti);
    note->setDataField(QStringLiteral("NOTETECNICHE"));
    note->setReadOnly(true);
    note->setFixedHeight(60);
    didascalia(r, 0, QStringLiteral("Note tecniche"));
    g->addWidget(note, r, 1, 1, 4);
    ButtonHelp = new QPushButton(QStringLiteral("?"), this);
    g->addWidget(ButtonHelp, r, 5);
    g->setRowStretch(r + 1, 1);
    if (fornitori) {
        // The labels filled from customer lists join the fields to hide. They are still created,
        // so rigaCambiata can set their text without asking which kind of page this is.
        soloClienti << StaticVettore << StaticTipoIva << StaticPorto << StaticAgente << StaticAgenteB2B;
        for (QWidget* w : soloClienti) NascondiConDidascalia(w);
        StaticClassificazione1->hide();
        StaticClassificazione2->hide();
        lettera->hide();
        // The classifications are shown as they are stored.
        g->addWidget(DidascaliaPiatta(QStringLiteral("Codici iva prioritari"), this), 0, 0);
        g->addWidget(CampoSolaLettura(this, &SourceClienti, QStringLiteral("CODICIIVAPRIORITARI")), 0, 1, 1, 3);
        auto* blocco = new plat::DBCheckBox(QStringLiteral("Blocco"), this);
        blocco->setDataSource(&SourceClienti);
        blocco->setDataField(QStringLiteral("BLOCCO"));
        blocco->setReadOnly(true);
        g->addWidget(blocco, 0, 4);
        g->addWidget(DidascaliaPiatta(QStringLiteral("Valuta"), this), 1, 0);
        // Created for suppliers only; rigaCambiata tests this pointer before it writes the
        // currency.
        StaticValuta = etichetta(1, 1, 2);
        StaticValuta->setObjectName(QStringLiteral("StaticValuta"));
        ButtonHelpValuta = new QPushButton(QStringLiteral("?"), this);
        g->addWidget(ButtonHelpValuta, 1, 3);
        connect(ButtonHelpValuta, &QPushButton::clicked, this, [] {
            plat::messageDlg(QString::fromUtf8(kAiutoValuta), plat::MsgType::Information, plat::mbOK);
        });
    }
    connect(ButtonHelp, &QPushButton::clicked, this,
            [this] { MostraAiutoTag(Fornitori(), TabX ? ctx()->CartellaProgramma : QString()); });
    // The delay matters for scrolling: each row restarts the timer, so passing quickly over many
    // rows runs one query for the last of them instead of one per row.
    CollegaDecodifica(TimerCodIva, 400, this, [this] {
        if (TabX) StaticCodIva->setText(descrizioneIva(ctx(), EditCodIvaAbituale->text()));
    });
    // One signal reports changed data, the other a move to another row. Both have to rebuild the
    // labels, since these are not bound to the source.
    connect(&SourceClienti, &plat::DataSource::dataChanged, this, [this](int) { rigaCambiata(); });
    connect(&SourceClienti, &plat::DataSource::scrolled, this, [this] { rigaCambiata(); });
}

void TFrameClientiPagina2Edit1::Inizializza()
{
    // No combos and no blank entry: the lists serve only to turn stored codes into texts. The
    // refresh at the end is needed for a row that was already current before the lists were
    // loaded.
    caricaListe(Liste, ctx(), DataModule, false, Fornitori(), {});
    if (auto* b = findChild<QPushButton*>(QStringLiteral("ButtonAgenteB2B"))) b->setText(Liste.DidascaliaB2B);
    rigaCambiata();
}

void TFrameClientiPagina2Edit1::rigaCambiata()
{
    plat::Dataset* ds = SourceClienti.dataSet();
    // Without an open dataset holding a row, every text below is read as empty, so no label keeps
    // the values of the row shown before.
    const bool riga = ds && ds->active() && !ds->isEmpty();
    auto t = [&](const char* n) { return riga ? testoCampo(ds, n) : QString(); };
    StaticVettore->setText(Liste.Vettori.TestoVisto(t("VETTOREABITUALE")));
    StaticTipoIva->setText(Liste.TipiIva.TestoVisto(t("TIPOIVA")));
    StaticAgente->setText(Liste.Agenti.TestoVisto(t("AGENTE")));
    StaticAgenteB2B->setText(Liste.AgentiB2B.TestoVisto(t("AGENTEB2B")));
    StaticTipoPrezzo->setText(Liste.TipiPrezzo.TestoVisto(t("TIPOPREZZO")));
    StaticPorto->setText(Liste.Porti.TestoVisto(t("PORTO")));
    // Finds the stored value in the list and takes the second description at the same position: a
    // value at index 2 reads the third entry of d. An empty or unknown value gives -1 and an empty
    // label.
    auto seconda = [](const TListaScelta& l, const QStringList& d, const QString& v) {
        const int i = v.isEmpty() ? -1 : int(l.Valori.indexOf(v));
        return i < 0 ? QString() : d.value(i);
    };
    StaticClassificazione1->setText(seconda(Liste.Classe1, Liste.Classe1Descrizione1, t("CLASSIFICAZIONE1")));
    StaticClassificazione2->setText(seconda(Liste.Classe2, Liste.Classe2Descrizione1, t("CLASSIFICAZIONE2")));
    if (StaticValuta) StaticValuta->setText(Liste.Valute.TestoVisto(t("INFO7")));
    // Cleared at once and filled by the timer, which reads the code from the bound field when it
    // fires, so the description belongs to the row shown at that moment.
    StaticCodIva->clear();
    RiavviaDecodifica(TimerCodIva);
}

} // namespace warf
