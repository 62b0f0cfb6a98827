/*
 * Shows, edits and stores the document types held in TIPIDOC, in a window that can also serve as a
 * picker of one type. TTipiDocForm owns the list query and gives both frames a pointer to it:
 * opening or scrolling the query refills the browse frame, while the edit frame loads the current
 * row and writes its fields back as one UPDATE. The two frames turn codes into descriptions
 * through TDecodificheTipiDoc, which asks the external accounting module when its hook is in use
 * and the program's own tables otherwise. Several lists work by position (captions, column names,
 * codes, combo entries), so they must change together. Each frame needs Inizializza before use,
 * and the window sets up its tables, frames and query handlers before it calls
 * InizializzaRegistro.
 */
#include "documents/core/tipidoc/TipiDocForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "documents/core/data/SchemaDocumenti.h"
#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/db/StrutturaDB.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/entry/ModuloContabile.h"
#include "framework/hooks/DataModuleAzinel.h"
#include "framework/search/RicercaDialoghi.h"
#include "framework/search/RichiestaRicerca.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }
void errore(const QString& t) { plat::messageDlg(t, plat::MsgType::Error, plat::mbOK); }

// Runs a handler so that no error leaves it: a failure becomes a message.
template <typename F> void sicuro(F&& f)
{
    // Only errors derived from std::exception are turned into a message; anything else still
    // passes through. What f had done before the throw stays done, so a half filled frame stays
    // half filled.
    try {
        f();
    } catch (const std::exception& e) {
        errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
    }
}

// The first column of the first row, the statement's parameters bound.
QString leggi(plat::Database& db, const QString& sql, const std::vector<std::pair<QString, QVariant>>& par)
{
    // The read transaction is a local object, so it lasts for this one lookup. An empty result can
    // mean that no row matched or that the column's text is empty; callers get the same answer for
    // both.
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    s.setSql(sql);
    for (const auto& [n, v] : par) s.setParam(n, v);
    s.execQuery();
    const QString r = s.eof() ? QString() : s.field(0).asString();
    s.close();
    return r;
}

// Accepts a whole number with blanks around it: " 12 " gives 12, while "", "12a" and "1.5" give
// false. On failure *v keeps its old value, so callers start it at a value of their own.
bool intero(const QString& t, qint64* v = nullptr)
{
    bool ok = false;
    const qint64 n = t.trimmed().toLongLong(&ok);
    if (ok && v) *v = n;
    return ok;
}

// Runs parallel to kColonneConti and to the edit frame's Conti: entry i of each is the same
// account row. The "&" marks the shortcut letter of the button.
const QStringList kCaptionConti = {QStringLiteral("Spese &Bancarie"), QStringLiteral("Spese &Trasporto"),
                                   QStringLiteral("Spese Imba&llo"),  QStringLiteral("Artic.&15 (+)"),
                                   QStringLiteral("Artic.1&5 (-)"),   QStringLiteral("&Ritenuta d'acc"),
                                   QStringLiteral("&Sc. Tot. Merce")};
// In each pair the first column holds the D/A mark and the second the account code. Loading and
// storing in the edit frame both go through this table by index, so a swapped pair would put a
// mark into an account column.
const char* const kColonneConti[7][2] = {
    {"SPESEBANCARIEDA", "SPESEBANCARIECONTO"}, {"SPESETRASPORTODA", "SPESETRASPORTOCONTO"},
    {"SPESEIMBALLODA", "SPESEIMBALLOCONTO"},   {"ARTICOLO15ADA", "ARTICOLO15ACONTO"},
    {"ARTICOLO15BDA", "ARTICOLO15BCONTO"},     {"RITENUTADACCDA", "RITENUTADACCCONTO"},
    {"SCSUTOTMERCEDA", "SCSUTOTMERCECONTO"}};

// A max or larghezza of 0 leaves Qt's own length limit or the layout's width in force.
QLineEdit* edit(QWidget* p, int max, int larghezza = 0)
{
    auto* e = new QLineEdit(p);
    if (max > 0) e->setMaxLength(max);
    if (larghezza > 0) e->setFixedWidth(larghezza);
    return e;
}

// The minimum width keeps the label's place in the grid while its text is empty, which is the case
// during the pause before each decoding.
QLabel* descrizione(QWidget* p)
{
    auto* l = new QLabel(p);
    l->setMinimumWidth(160);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

// Fills two parallel lists whose entry 0 is empty and stands for "no reason chosen". With two rows
// in CAUTRAS both lists have three entries, and the first row sits at index 1. A combo filled from
// testi can therefore use its index directly in codici.
void caricaTrasporti(plat::Database& db, QStringList& codici, QStringList& testi)
{
    // Assigning fresh lists instead of appending keeps a second load from doubling the entries.
    codici = QStringList{QString()};
    testi = QStringList{QString()};
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    s.setSql(QStringLiteral("SELECT CODICE,DESCRIZIONE FROM CAUTRAS ORDER BY DESCRIZIONE"));
    s.execQuery();
    while (!s.eof()) {
        codici << s.field(0).asString();
        testi << s.field(1).asString();
        s.next();
    }
    s.close();
}

} // namespace

// The captions pair by position with CodiciFatturaElettronica: 21 entries in each. A caption
// added, removed or moved here needs the same change there, or rows would show and store another
// class. The list is a local static, built at the first call, so the returned reference stays
// valid.
const QStringList& VociFatturaElettronica()
{
    static const QStringList v = {
        QStringLiteral("Fattura (TD01)"),
        QStringLiteral("Acconto/Anticipo su fattura (TD02)"),
        QStringLiteral("Acconto/Anticipo su parcella (TD03)"),
        QStringLiteral("Nota di Credito (TD04)"),
        QStringLiteral("Nota di Debito (TD05)"),
        QStringLiteral("Parcella (TD06)"),
        QStringLiteral("Fattura semplificata (TD07)"),
        QStringLiteral("Nota di credito semplificata (TD08)"),
        QStringLiteral("Nota di debito semplificata (TD09)"),
        QStringLiteral("Integr. fatt. rev. charge interno (TD16)"),
        QStringLiteral("Integr./autofatt. per acq. servizi dall'estero (TD17)"),
        QStringLiteral("Integr. per acquisto di beni intracomunitari (TD18)"),
        QStringLiteral("Integr./autofatt. per acq. di beni (TD19)"),
        QStringLiteral("Autofatt. per regolarizz. e integr. delle fatt. (TD20)"),
        QStringLiteral("Autofatt. per splafonamento (TD21)"),
        QStringLiteral("Estraz. beni da Dep. IVA (TD22)"),
        QStringLiteral("Estraz. beni da Dep. IVA con versamento dell'IVA (TD23)"),
        QStringLiteral("Fattura differita - lett. a) (TD24)"),
        QStringLiteral("Fattura differita - lett. b) (TD25)"),
        QStringLiteral("Cessione beni ammortizzabili e passaggi interni (TD26)"),
        QStringLiteral("Fatt. per autoconsumo o per cessioni gratuite (TD27)"),
    };
    return v;
}

// These are the values stored in FATTURANOTACREDITO. Two of them differ from the code in their
// caption: index 0, "Fattura (TD01)", is stored as "F" and index 3, "Nota di Credito (TD04)", as
// "N". The rest use the TD code itself; index 9, for example, is TD16 in both lists.
const QStringList& CodiciFatturaElettronica()
{
    static const QStringList c = {
        QStringLiteral("F"),    QStringLiteral("TD02"), QStringLiteral("TD03"), QStringLiteral("N"),
        QStringLiteral("TD05"), QStringLiteral("TD06"), QStringLiteral("TD07"), QStringLiteral("TD08"),
        QStringLiteral("TD09"), QStringLiteral("TD16"), QStringLiteral("TD17"), QStringLiteral("TD18"),
        QStringLiteral("TD19"), QStringLiteral("TD20"), QStringLiteral("TD21"), QStringLiteral("TD22"),
        QStringLiteral("TD23"), QStringLiteral("TD24"), QStringLiteral("TD25"), QStringLiteral("TD26"),
        QStringLiteral("TD27")};
    return c;
}

// ------------------------------------------------------------------ decoding

QString TDecodificheTipiDoc::Conto(const QString& codice) const
{
    // An empty code is the normal state of an unused account, so it is answered without touching
    // the hook or the database.
    if (codice.isEmpty()) return QString();
    // The external module may be absent. The count is then taken as 0 instead of being read
    // through a null pointer.
    TDataModuleAzinel* az = dm_->ModuloAzinel;
    if (UsaHookContabile(ctx_, az, az ? az->NumDecodificaConti : 0)) return az->DecodificaDescrizionePContiEst(codice);
    return leggi(ctx_->IBDatabase1, QStringLiteral("SELECT DESCRIZIONE FROM PCONTI WHERE CODICE = :CODICE"),
                 {{QStringLiteral("CODICE"), codice}});
}

// The hook gets the code as typed, whatever it contains. On the program's own table the code is
// bound as a number, so text that is no whole number gives an empty description without a query:
// "12" is looked up, "12a" is not.
QString TDecodificheTipiDoc::Causale(const QString& codice) const
{
    if (codice.isEmpty()) return QString();
    TDataModuleAzinel* az = dm_->ModuloAzinel;
    if (UsaHookContabile(ctx_, az, az ? az->NumDecodificaCausali : 0)) return az->DecodificaDescrizioneCausaliEst(codice);
    qint64 n = 0;
    if (!intero(codice, &n)) return QString();
    return leggi(ctx_->IBDatabase1, QStringLiteral("SELECT DESCRIZIONE FROM CAUSALI WHERE CODICE = :CODICE"),
                 {{QStringLiteral("CODICE"), n}});
}

// Unlike Causale this has no hook and binds the code as text, so letters are allowed and blanks
// are not trimmed.
QString TDecodificheTipiDoc::CausaleMagazzino(const QString& codice) const
{
    if (codice.isEmpty()) return QString();
    return leggi(ctx_->IBDatabase1, QStringLiteral("SELECT DESCRIZIONE FROM CAUMAG1 WHERE CODICE = :CODICE"),
                 {{QStringLiteral("CODICE"), codice}});
}

QString TDecodificheTipiDoc::TipoDocumento(const QString& codice) const
{
    if (codice.isEmpty()) return QString();
    return leggi(ctx_->IBDatabase1, QStringLiteral("SELECT DESCRIZIONE FROM TIPIDOC WHERE TIPODOCUMENTO = :CODICE"),
                 {{QStringLiteral("CODICE"), codice}});
}

// Needs two steps, because the person's code alone does not say which table it belongs to. The
// linked document type tells whether it works with suppliers ("F", table FORNITO); any other value
// leads to the customers in CLIENTI. A missing type, an unknown type or an unknown person gives an
// empty text.
QString TDecodificheTipiDoc::Persona(const QString& tipoCollegato, const QString& codice) const
{
    if (tipoCollegato.isEmpty() || codice.isEmpty()) return QString();
    plat::Database& db = ctx_->IBDatabase1;
    TransazioneLettura tr(&db);
    plat::Statement s(&db, tr.get());
    s.setSql(QStringLiteral("SELECT COLLEGATOACLIOFOR FROM TIPIDOC WHERE TIPODOCUMENTO = :CODICE"));
    s.setParam(QStringLiteral("CODICE"), tipoCollegato);
    s.execQuery();
    if (s.eof()) return QString();
    const bool fornitore = s.field(0).asString() == QLatin1String("F");
    // The same statement object serves the second query, so it is closed before its text changes;
    // fornitore already holds what is needed from the first. Both reads share one transaction.
    s.close();
    s.setSql(fornitore ? QStringLiteral("SELECT RAGSOC FROM FORNITO WHERE CODICE = :CODICE")
                       : QStringLiteral("SELECT RAGSOC FROM CLIENTI WHERE CODICE = :CODICE"));
    s.setParam(QStringLiteral("CODICE"), codice);
    s.execQuery();
    const QString r = s.eof() ? QString() : s.field(0).asString();
    s.close();
    return r;
}

// Gives the kind of a line, such as DDT, DCAR, FT or FCAR, from its name. The edit frame decides
// by this kind, not by the name, which panels it shows.
QString TDecodificheTipiDoc::TipoLinea(const QString& linea) const
{
    if (linea.isEmpty()) return QString();
    return leggi(ctx_->IBDatabase1, QStringLiteral("SELECT TIPO FROM LINEE WHERE NOME = :NOME"),
                 {{QStringLiteral("NOME"), linea}});
}

// ------------------------------------------------------------------ browse frame

namespace {
// The columns the browse frame shows, with their captions.
const std::vector<std::pair<const char*, const char*>>& colonneConsultazione()
{
    // Each name is at once the field read from the list, the key in Campi and the control's object
    // name, so it must match a column of TIPIDOC. The order is the order on screen. There are 42
    // entries, which fill exactly two blocks of 21 rows; one more would start a third block in
    // grid column 6, where the electronic invoice group stands.
    static const std::vector<std::pair<const char*, const char*>> c = {
        {"TIPODOCUMENTO", "Tipo Doc."}, {"LINEA", "Linea"}, {"DESCRIZIONE", "Descrizione"},
        {"CAUSALECONTABILE", "Causale Contab."},
        {"SPESEBANCARIEDA", "Spese Bancarie D/A"}, {"SPESEBANCARIECONTO", "Conto"},
        {"SPESETRASPORTODA", "Spese Trasporto D/A"}, {"SPESETRASPORTOCONTO", "Conto"},
        {"SPESEIMBALLODA", "Spese Imballo D/A"}, {"SPESEIMBALLOCONTO", "Conto"},
        {"ARTICOLO15ADA", "Artic.15 (+) D/A"}, {"ARTICOLO15ACONTO", "Conto"},
        {"ARTICOLO15BDA", "Artic.15 (-) D/A"}, {"ARTICOLO15BCONTO", "Conto"},
        {"RITENUTADACCDA", "Ritenuta d'acc D/A"}, {"RITENUTADACCCONTO", "Conto"},
        {"SCSUTOTMERCEDA", "Sc. Tot. Merce D/A"}, {"SCSUTOTMERCECONTO", "Conto"},
        {"CAUTRASDEF", "Cau. trasp. default"}, {"TIPOCONTABILIZZAINCASSO", "Contab. incasso"},
        {"CAUSALEGIROCASSAEFFETTI", "Causale"}, {"DESCRIZIONEGIROCASSAEFF", "Descrizione"},
        {"AUTONDOC", "Num.Doc"}, {"AUTOSEPARATORENUMDATA", "Separ."}, {"AUTODATADOC", "Data Doc"},
        {"AUTOSEPARATOREDATASCAD", "Separ."}, {"AUTODATASCAD", "Data Scad."},
        {"CAUMAG", "Caus. Magazzino"}, {"CAUPREMAG", "Caus. Pre. Mov. Mag."},
        {"TIPODOC_COLL", "Tipo doc. collegato"}, {"CODICEPERS_COLL", "Cod. pers. collegata"},
        {"FATTACCDIFF", "Differita/Accompagnatoria"}, {"COLLEGATOACLIOFOR", "Cliente/Fornitore"},
        {"DAFATTURARE", "Da fatturare"}, {"ATTIVO", "Attivo"},
        {"CONSENTIMODIFICAQRIGHEORD", "Consenti modifica q. su righe collegate a ord."},
        {"RETTIFICA", "Rettifica"}, {"NRREPORTDEF", "Nr. Report def."}, {"INFO1", "Info 1"},
        {"ABILITAFOTO", "Abilita foto"}, {"OGGETTOMAIL", "Oggetto mail"}, {"OPZDESTEMITT", "Opz. destinatario"}};
    return c;
}
} // namespace

// Builds read-only fields from colonneConsultazione instead of one member per column. Each block
// takes three grid columns: caption, field and, where the value is a code, its description.
TFrameTipiDocEdit1::TFrameTipiDocEdit1(QWidget* parent) : TFrameRegistroEdit1(parent)
{
    setObjectName(QStringLiteral("FrameTipiDocEdit1"));
    int r = 0, c = 0;
    for (const auto& [col, cap] : colonneConsultazione()) {
        auto* l = new QLabel(QString::fromUtf8(cap), AreaCampi);
        auto* e = new QLineEdit(AreaCampi);
        e->setReadOnly(true);
        e->setObjectName(QLatin1String(col));
        Campi[QLatin1String(col)] = e;
        LayoutCampi->addWidget(l, r, c);
        LayoutCampi->addWidget(e, r, c + 1);
        // These columns hold codes that Mostra can decode, so each gets a label in Descrizioni
        // under the same key. A column added here also needs its own case in Mostra, since keys
        // not named there are decoded as accounts.
        for (const char* d : {"CAUSALECONTABILE", "CAUMAG", "CAUPREMAG", "TIPODOC_COLL", "CODICEPERS_COLL",
                              "CAUSALEGIROCASSAEFFETTI", "CAUTRASDEF"})
            if (qstrcmp(col, d) == 0) {
                auto* ld = descrizione(AreaCampi);
                Descrizioni[QLatin1String(col)] = ld;
                LayoutCampi->addWidget(ld, r, c + 2);
            }
        // Only the account code of each pair, element 1, gets a description; the D/A mark of
        // element 0 has none.
        for (const auto& cc : kColonneConti)
            if (qstrcmp(col, cc[1]) == 0) {
                auto* ld = descrizione(AreaCampi);
                Descrizioni[QLatin1String(col)] = ld;
                LayoutCampi->addWidget(ld, r, c + 2);
            }
        // After row 20 the layout restarts at row 0, three grid columns to the right. So
        // CAUSALEGIROCASSAEFFETTI, the 21st entry, ends the first block and
        // DESCRIZIONEGIROCASSAEFF opens the second at column 3.
        if (++r == 21) {
            r = 0;
            c += 3;
        }
    }
    RadioFatturaElettronica = new TGruppoScelte(QStringLiteral("Classificazioni fattura elettronica"),
                                                VociFatturaElettronica(), CodiciFatturaElettronica(), AreaCampi);
    RadioFatturaElettronica->SetSolaLettura(true);
    LayoutCampi->addWidget(RadioFatturaElettronica, 0, 6, 21, 1);
    MemoTestoMail = new QPlainTextEdit(AreaCampi);
    MemoTestoMail->setReadOnly(true);
    MemoTestoMail->setMaximumHeight(60);
    // The mail text is not in colonneConsultazione because it needs a box of several lines. It
    // takes row 21, the first one below both blocks, and Mostra fills it separately.
    LayoutCampi->addWidget(new QLabel(QStringLiteral("Testo mail"), AreaCampi), 21, 0);
    LayoutCampi->addWidget(MemoTestoMail, 21, 1, 1, 5);
}

// Keeps the pointers without owning them, so the context, the data module and the query must
// outlive the frame. The transport reasons are read here once, and Mostra looks them up in memory;
// a reason added to CAUTRAS later has no description until this runs again.
void TFrameTipiDocEdit1::Inizializza(TTabXForm* ctx, TDataModuleLert* dm, plat::Query* lista)
{
    ctx_ = ctx;
    dm_ = dm;
    lista_ = lista;
    sicuro([&] { caricaTrasporti(ctx->IBDatabase1, trasportiCodici_, trasportiTesti_); });
}

// Called at each opening and scroll of the list, and once by the window's constructor. An error
// ends the refresh with a message, and the controls not yet reached keep the values of the earlier
// row.
void TFrameTipiDocEdit1::Mostra()
{
    sicuro([&] {
        // A missing, closed or empty list blanks the whole frame. v tests this first, so no field
        // is read from a query without a current row.
        const bool vuota = !lista_ || !lista_->active() || lista_->isEmpty();
        auto v = [&](const QString& c) { return vuota ? QString() : lista_->fieldByName(c).asString(); };
        for (auto& [col, e] : Campi) e->setText(v(col));
        MemoTestoMail->setPlainText(v(QStringLiteral("TESTOMAIL")));
        const QString fe = v(QStringLiteral("FATTURANOTACREDITO"));
        const int i = int(CodiciFatturaElettronica().indexOf(fe));
        // Three cases: no row selects nothing (-1), a known code selects its own entry, and an
        // empty or unknown code falls back on entry 0. A row with "N" selects index 3.
        RadioFatturaElettronica->SetItemIndex(vuota ? -1 : (i < 0 ? 0 : i));
        TDecodificheTipiDoc d(ctx_, dm_);
        // Every described column is decoded again for the new row, mostly by a lookup each. The
        // person needs the row's TIPODOC_COLL as well as its own code. The last branch treats the
        // remaining keys as account codes, which holds because the constructor registers no
        // others.
        for (auto& [col, l] : Descrizioni) {
            const QString codice = v(col);
            QString t;
            if (col == QLatin1String("CAUSALECONTABILE") || col == QLatin1String("CAUSALEGIROCASSAEFFETTI"))
                t = d.Causale(codice);
            else if (col == QLatin1String("CAUMAG") || col == QLatin1String("CAUPREMAG")) t = d.CausaleMagazzino(codice);
            else if (col == QLatin1String("TIPODOC_COLL")) t = d.TipoDocumento(codice);
            else if (col == QLatin1String("CODICEPERS_COLL")) t = d.Persona(v(QStringLiteral("TIPODOC_COLL")), codice);
            else if (col == QLatin1String("CAUTRASDEF")) {
                // The empty code is kept apart from the list's empty entry 0, though both end in
                // an empty text. A code not in the list gives -1 too and shows no description.
                const int k = codice.isEmpty() ? -1 : int(trasportiCodici_.indexOf(codice));
                t = k < 0 ? QString() : trasportiTesti_.value(k);
            } else t = d.Conto(codice);
            l->setText(t);
        }
    });
}

// ------------------------------------------------------------------ edit frame

TFrameTipiDocEdit2::TFrameTipiDocEdit2(QWidget* parent) : TFrameRegistroEdit2(parent)
{
    setObjectName(QStringLiteral("FrameTipiDocEdit2"));
    QWidget* a = AreaCampi;
    QGridLayout* g = LayoutCampi;
    // Puts a caption, a field and an optional description in three neighbouring grid columns that
    // start at c. The left half of the frame uses c = 0 and the right half c = 3.
    auto riga = [&](int r, int c, QWidget* etichetta, QWidget* campo, QWidget* desc = nullptr) {
        g->addWidget(etichetta, r, c);
        g->addWidget(campo, r, c + 1);
        if (desc) g->addWidget(desc, r, c + 2);
    };
    // Takes the members by reference and assigns them. The edit has to exist first because
    // EtichettaPulsante is given the field its button belongs to.
    auto causale = [&](const QString& cap, QPushButton*& b, QLineEdit*& e, QLabel*& l, int max) {
        e = edit(a, max, 90);
        b = EtichettaPulsante(cap, e, a);
        l = descrizione(a);
    };

    // Read-only because the key is not edited here: it comes from the new code or from the current
    // row. The limit of 10 is the one ChiediNuovoCodice applies to a new type.
    EditTipoDoc = edit(a, 10, 110);
    EditTipoDoc->setReadOnly(true);
    riga(0, 0, new QLabel(QStringLiteral("Tipo Doc."), a), EditTipoDoc);
    ComboLinea = new QComboBox(a);
    riga(1, 0, EtichettaPulsante(QStringLiteral("Linea"), ComboLinea, a), ComboLinea);
    EditDescrizione = edit(a, 30);
    riga(2, 0, EtichettaPulsante(QStringLiteral("Descrizione"), EditDescrizione, a), EditDescrizione);
    causale(QStringLiteral("&Causale Contab."), ButtonCausaleContab, EditCausaleContab, LabelCausaleContab, 10);
    riga(3, 0, ButtonCausaleContab, EditCausaleContab, LabelCausaleContab);
    g->addWidget(new QLabel(QStringLiteral("D/A"), a), 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Conto"), a), 4, 2);
    // Builds the account rows at grid rows 5 to 11, in the order of kCaptionConti. If the number
    // of accounts changes, the loops of this frame, both tables and the fixed row numbers below
    // have to follow.
    for (int i = 0; i < 7; ++i) {
        TRigaContoTipoDoc rc;
        rc.EditDA = edit(a, 1, 30);
        rc.EditConto = edit(a, 11, 110);
        rc.Pulsante = EtichettaPulsante(kCaptionConti[i], rc.EditConto, a);
        rc.LabelDescrizione = descrizione(a);
        // The timer is a heap object with the frame as its parent. Conti receives a copy of the
        // row's pointers, so the timer's address stays valid for the connections Inizializza
        // makes, wherever the vector keeps its elements.
        rc.Timer = new QTimer(this);
        auto* h = new QHBoxLayout;
        h->addWidget(rc.EditDA);
        h->addWidget(rc.EditConto);
        g->addWidget(rc.Pulsante, 5 + i, 0);
        g->addLayout(h, 5 + i, 1);
        g->addWidget(rc.LabelDescrizione, 5 + i, 2);
        Conti.push_back(rc);
    }
    ComboCauTrasp = new QComboBox(a);
    riga(12, 0, EtichettaPulsante(QStringLiteral("Cau. trasp. default"), ComboCauTrasp, a), ComboCauTrasp);
    // The stored values are 1 and 2 while the positions are 0 and 1. Memorizza and
    // SettaPerEditazione translate by position, so the order of the two choices matters.
    RadioTipoContabIncasso = new TGruppoScelte(
        QString(), {QStringLiteral("Giro cassa effetti fisso"), QStringLiteral("Registrazione incasso parametrata a pagamento")},
        {QStringLiteral("1"), QStringLiteral("2")}, a);
    g->addWidget(RadioTipoContabIncasso, 13, 0, 1, 3);
    causale(QStringLiteral("Ca&usale"), ButtonCausaleGiro, EditCausaleGiro, LabelCausaleGiro, 10);
    g->addWidget(new QLabel(QStringLiteral("Autocomp. reg.:"), a), 14, 0);
    riga(15, 0, ButtonCausaleGiro, EditCausaleGiro, LabelCausaleGiro);
    EditDescrizioneGiro = edit(a, 10, 110);
    riga(16, 0, EtichettaPulsante(QStringLiteral("Descrizione"), EditDescrizioneGiro, a), EditDescrizioneGiro);
    {
        auto* h = new QHBoxLayout;
        CheckAutoNDoc = new QCheckBox(QStringLiteral("Num.Doc"), a);
        EditSeparatoreNumData = edit(a, 5, 50);
        CheckAutoDataDoc = new QCheckBox(QStringLiteral("Data Doc"), a);
        EditSeparatoreDataScad = edit(a, 5, 50);
        CheckAutoDataScad = new QCheckBox(QStringLiteral("Data Scad."), a);
        h->addWidget(CheckAutoNDoc);
        h->addWidget(EtichettaPulsante(QStringLiteral("Separ."), EditSeparatoreNumData, a));
        h->addWidget(EditSeparatoreNumData);
        h->addWidget(CheckAutoDataDoc);
        h->addWidget(EtichettaPulsante(QStringLiteral("Separ."), EditSeparatoreDataScad, a));
        h->addWidget(EditSeparatoreDataScad);
        h->addWidget(CheckAutoDataScad);
        h->addStretch();
        g->addLayout(h, 17, 0, 1, 3);
    }

    // Second column.
    causale(QStringLiteral("Caus. Ma&gazzino"), ButtonCauMag, EditCauMag, LabelCauMag, 3);
    riga(0, 3, ButtonCauMag, EditCauMag, LabelCauMag);
    causale(QStringLiteral("Caus. Pre. Mo&v. Mag."), ButtonCauPreMag, EditCauPreMag, LabelCauPreMag, 3);
    riga(1, 3, ButtonCauPreMag, EditCauPreMag, LabelCauPreMag);
    // The linked type and person sit in a panel of their own so that they can be hidden and shown
    // together when the line changes.
    PanelCollegato = new QWidget(a);
    {
        auto* pg = new QGridLayout(PanelCollegato);
        pg->setContentsMargins(0, 0, 0, 0);
        EditTipoDocColl = edit(PanelCollegato, 10, 90);
        LabelTipoDocColl = descrizione(PanelCollegato);
        EditCodicePersColl = edit(PanelCollegato, 10, 90);
        LabelPersColl = descrizione(PanelCollegato);
        pg->addWidget(new QLabel(QStringLiteral("Tipo doc. collegato"), PanelCollegato), 0, 0);
        pg->addWidget(EditTipoDocColl, 0, 1);
        pg->addWidget(LabelTipoDocColl, 0, 2);
        pg->addWidget(new QLabel(QStringLiteral("Cod. pers. collegata"), PanelCollegato), 1, 0);
        pg->addWidget(EditCodicePersColl, 1, 1);
        pg->addWidget(LabelPersColl, 1, 2);
    }
    g->addWidget(PanelCollegato, 2, 3, 2, 3);
    RadioFattAccDiff = new TGruppoScelte(QString(), {QStringLiteral("Differita"), QStringLiteral("Accompagnatoria")},
                                         {QStringLiteral("D"), QStringLiteral("A")}, a);
    RadioCliFor = new TGruppoScelte(QString(), {QStringLiteral("Cliente"), QStringLiteral("Fornitore")},
                                    {QStringLiteral("C"), QStringLiteral("F")}, a);
    g->addWidget(RadioFattAccDiff, 4, 3, 2, 1);
    g->addWidget(RadioCliFor, 4, 4, 2, 1);
    CheckDaFatturare = new QCheckBox(QStringLiteral("Da fatturare"), a);
    CheckAttivo = new QCheckBox(QStringLiteral("Attivo"), a);
    g->addWidget(CheckDaFatturare, 6, 3);
    g->addWidget(CheckAttivo, 6, 4);
    PanelConsentiModificaQ = new QWidget(a);
    {
        auto* h = new QHBoxLayout(PanelConsentiModificaQ);
        h->setContentsMargins(0, 0, 0, 0);
        CheckConsentiModificaQ = new QCheckBox(QStringLiteral("Consenti modifica q. su"), PanelConsentiModificaQ);
        h->addWidget(CheckConsentiModificaQ);
        h->addWidget(new QLabel(QStringLiteral("righe collegate a ord."), PanelConsentiModificaQ));
    }
    g->addWidget(PanelConsentiModificaQ, 7, 3, 1, 3);
    CheckRettifica = new QCheckBox(QStringLiteral("Rettifica"), a);
    g->addWidget(CheckRettifica, 8, 3);
    ComboNrReport = new QComboBox(a);
    // The empty first entry stands for no default report and is stored as NULL. SettaPerEditazione
    // also falls back on it when the row's number is not in the list.
    ComboNrReport->addItems({QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    riga(9, 3, EtichettaPulsante(QStringLiteral("Nr. Report def."), ComboNrReport, a), ComboNrReport);
    EditInfo1 = edit(a, 20, 110);
    riga(10, 3, EtichettaPulsante(QStringLiteral("Info 1"), EditInfo1, a), EditInfo1);
    CheckAbilitaFoto = new QCheckBox(QStringLiteral("Abilita foto"), a);
    g->addWidget(CheckAbilitaFoto, 11, 3);
    EditOggettoMail = edit(a, 255);
    riga(12, 3, new QLabel(QStringLiteral("Oggetto mail"), a), EditOggettoMail);
    MemoTestoMail = new QPlainTextEdit(a);
    MemoTestoMail->setMaximumHeight(70);
    g->addWidget(new QLabel(QStringLiteral("Testo mail"), a), 13, 3);
    g->addWidget(MemoTestoMail, 13, 4, 2, 2);
    RadioOpzDestEmitt = new TGruppoScelte(
        QString(),
        {QStringLiteral("Destinatario su persona principale"),
         QStringLiteral("Destinatario su Campo Destinatario ed emittente su pers. principale")},
        {QStringLiteral("0"), QStringLiteral("1")}, a);
    g->addWidget(RadioOpzDestEmitt, 15, 3, 2, 3);
    RadioFatturaElettronica = new TGruppoScelte(QStringLiteral("Classificazioni fattura elettronica"),
                                                VociFatturaElettronica(), CodiciFatturaElettronica(), a);
    g->addWidget(RadioFatturaElettronica, 0, 6, 18, 1);
}

// Fills the combos, then connects the controls. It is meant to run once per frame, since a second
// call would connect every signal again and run each handler twice. The pointers are kept, not
// owned.
void TFrameTipiDocEdit2::Inizializza(TTabXForm* ctx, TDataModuleLert* dm, plat::Query* lista)
{
    ctx_ = ctx;
    dm_ = dm;
    lista_ = lista;
    // The lists are filled before ComboLinea is connected, so adding the entries does not start
    // the line timers. A failure shows a message and the connections below are still made.
    sicuro([&] {
        ComboLinea->clear();
        TransazioneLettura tr(&ctx->IBDatabase1);
        plat::Statement s(&ctx->IBDatabase1, tr.get());
        s.setSql(QStringLiteral("SELECT NOME FROM LINEE ORDER BY NOME"));
        s.execQuery();
        while (!s.eof()) {
            ComboLinea->addItem(s.field(0).asString());
            s.next();
        }
        s.close();
        QStringList testi;
        // The combo takes the texts and the member keeps the codes, both in the same order with an
        // empty first entry. The combo must not be sorted, or its index would no longer find the
        // right code.
        caricaTrasporti(ctx->IBDatabase1, trasportiCodici_, testi);
        ComboCauTrasp->clear();
        ComboCauTrasp->addItems(testi);
    });

    // Descriptions follow their fields after a pause.
    auto decodifica = [this](QTimer& t, int ms, QLineEdit* e, QLabel* l, std::function<QString(const QString&)> f) {
        t.setSingleShot(true);
        t.setInterval(ms);
        connect(e, &QLineEdit::textChanged, this, [&t, l] {
            l->clear();
            t.start();
        });
        connect(&t, &QTimer::timeout, this, [&t, e, l, f] {
            t.stop();
            sicuro([&] { l->setText(f(e->text())); });
        });
    };
    // A decoder is built for each lookup, so it uses the context and module the frame holds at
    // that moment.
    auto dec = [this] { return TDecodificheTipiDoc(ctx_, dm_); };
    decodifica(TimerCausaleContab, 400, EditCausaleContab, LabelCausaleContab, [dec](const QString& c) { return dec().Causale(c); });
    decodifica(TimerCausaleGiro, 400, EditCausaleGiro, LabelCausaleGiro, [dec](const QString& c) { return dec().Causale(c); });
    decodifica(TimerCauMag, 400, EditCauMag, LabelCauMag, [dec](const QString& c) { return dec().CausaleMagazzino(c); });
    decodifica(TimerCauPreMag, 400, EditCauPreMag, LabelCauPreMag, [dec](const QString& c) { return dec().CausaleMagazzino(c); });
    decodifica(TimerTipoDocColl, 200, EditTipoDocColl, LabelTipoDocColl, [dec](const QString& c) { return dec().TipoDocumento(c); });
    decodifica(TimerPersColl, 200, EditCodicePersColl, LabelPersColl,
               [dec, this](const QString& c) { return dec().Persona(EditTipoDocColl->text(), c); });
    // The person's description also depends on the linked type, which tells whether the code is a
    // customer's or a supplier's. A change of type therefore starts the person's timer even though
    // the person's code is the same.
    connect(EditTipoDocColl, &QLineEdit::textChanged, this, [this] { TimerPersColl.start(); });
    for (TRigaContoTipoDoc& rc : Conti) {
        decodifica(*rc.Timer, 400, rc.EditConto, rc.LabelDescrizione, [dec](const QString& c) { return dec().Conto(c); });
        // The lambdas copy the pointer to the edit, not a reference to rc, which is a loop
        // variable and ends with its pass.
        QLineEdit* e = rc.EditConto;
        connect(rc.Pulsante, &QPushButton::clicked, this, [this, e] { sicuro([&] { ricercaConto(e); }); });
        // The code is completed when the field is left or Enter is pressed, not at each key, so a
        // half typed account is not rewritten under the cursor.
        connect(e, &QLineEdit::editingFinished, this, [this, e] { sicuro([&] { normalizzaConto(e); }); });
    }
    connect(ButtonCausaleContab, &QPushButton::clicked, this, [this] { sicuro([&] { ricercaCausaleContabile(EditCausaleContab); }); });
    connect(ButtonCausaleGiro, &QPushButton::clicked, this, [this] { sicuro([&] { ricercaCausaleContabile(EditCausaleGiro); }); });
    connect(ButtonCauMag, &QPushButton::clicked, this, [this] { RicercaCausaleMagazzino(EditCauMag); });
    connect(ButtonCauPreMag, &QPushButton::clicked, this, [this] { RicercaCausaleMagazzino(EditCauPreMag); });
    // Turns a typed decimal point into a comma: "12.5" becomes "12,5". textEdited is sent for the
    // user's edits and not for setText, so the handler does not call itself. The replacement keeps
    // the length, so the saved cursor position still fits.
    connect(EditInfo1, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.contains(QLatin1Char('.'))) return;
        const int pos = EditInfo1->cursorPosition();
        EditInfo1->setText(QString(t).replace(QLatin1Char('.'), QLatin1Char(',')));
        EditInfo1->setCursorPosition(pos);
    });

    TimerLinea.setSingleShot(true);
    TimerLinea.setInterval(200);
    TimerConsentiModificaQ.setSingleShot(true);
    TimerConsentiModificaQ.setInterval(100);
    connect(ComboLinea, &QComboBox::currentIndexChanged, this, [this] { lineaCambiata(); });
    // Decides the panels once the choice of line has rested for 200 ms. The linked document panel
    // is for lines of kind DDT and DCAR, the recipient option for DCAR alone. With no line chosen
    // both stay as lineaCambiata left them, hidden.
    connect(&TimerLinea, &QTimer::timeout, this, [this] {
        TimerLinea.stop();
        sicuro([&] {
            if (ComboLinea->currentText().isEmpty()) return;
            const QString tipo = TDecodificheTipiDoc(ctx_, dm_).TipoLinea(ComboLinea->currentText());
            PanelCollegato->setVisible(tipo == QLatin1String("DDT") || tipo == QLatin1String("DCAR"));
            RadioOpzDestEmitt->setVisible(tipo == QLatin1String("DCAR"));
        });
    });
    connect(&TimerConsentiModificaQ, &QTimer::timeout, this, [this] {
        TimerConsentiModificaQ.stop();
        // Hiding the panel before the lookup means that it stays hidden if the lookup fails. It
        // comes back for the kinds DDT, DCAR, FT and FCAR.
        PanelConsentiModificaQ->hide();
        sicuro([&] {
            const QString tipo = TDecodificheTipiDoc(ctx_, dm_).TipoLinea(ComboLinea->currentText());
            PanelConsentiModificaQ->setVisible(QStringList{QStringLiteral("DDT"), QStringLiteral("DCAR"), QStringLiteral("FT"),
                                                           QStringLiteral("FCAR")}
                                                   .contains(tipo));
        });
    });
}

// Hides what depends on the kind of line straight away and leaves the showing to the two timers.
// Each call restarts them, so running through the combo with the arrow keys looks up the line on
// which it stops. Hiding does not clear the fields: Memorizza reads their values whether they are
// visible or not.
void TFrameTipiDocEdit2::lineaCambiata()
{
    PanelCollegato->hide();
    RadioOpzDestEmitt->hide();
    TimerLinea.start();
    TimerConsentiModificaQ.start();
}

// Adds the search buttons of the reasons and accounts to what the base class switches, so that a
// search cannot change a field while the frame is disabled.
void TFrameTipiDocEdit2::AbilitaControlli(bool on)
{
    TFrameRegistroEdit2::AbilitaControlli(on);
    for (QPushButton* b : {ButtonCausaleContab, ButtonCausaleGiro, ButtonCauMag, ButtonCauPreMag}) b->setEnabled(on);
    for (TRigaContoTipoDoc& rc : Conti) rc.Pulsante->setEnabled(on);
}

// Prepares an empty record for a new type. Every line edit found in the frame is cleared,
// including the key, so the code has to be set after the loop.
void TFrameTipiDocEdit2::SettaPerInserimento(const QString& codice)
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    MemoTestoMail->clear();
    // No choice is selected, but a new type can be stored like this: Memorizza then writes "F" for
    // the invoice class and, for the other groups, the value of their first choice, such as "C"
    // for the customer and "D" for the deferred invoice.
    for (TGruppoScelte* r : {RadioFatturaElettronica, RadioTipoContabIncasso, RadioFattAccDiff, RadioCliFor, RadioOpzDestEmitt})
        r->SetItemIndex(-1);
    // The first line of the list is preselected, while entry 0 of the other two combos is their
    // empty one. A combo without entries gets -1.
    for (QComboBox* c : {ComboLinea, ComboCauTrasp, ComboNrReport}) c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    for (QCheckBox* c : findChildren<QCheckBox*>()) c->setChecked(false);
    EditTipoDoc->setText(codice);
    // Called directly because setCurrentIndex sends no signal when the index was already 0, and
    // the panels would then still suit the earlier record.
    lineaCambiata();
}

// Copies the list's current row into the controls. The query must be open and stand on the row to
// edit, since this is not checked here. Each column read needs its counterpart in Memorizza, or a
// change made by the user would be lost.
void TFrameTipiDocEdit2::SettaPerEditazione()
{
    plat::Query& q = *lista_;
    auto v = [&](const char* c) { return q.fieldByName(QLatin1String(c)).asString(); };
    EditTipoDoc->setText(v("TIPODOCUMENTO"));
    {
        // The signal is held back so that the panels are worked out once, by the call at the end.
        // A line that is not in the combo gives index -1 and an empty text, and Memorizza then
        // asks for a line.
        const QSignalBlocker b(ComboLinea);
        ComboLinea->setCurrentIndex(ComboLinea->findText(v("LINEA"), Qt::MatchExactly));
    }
    EditDescrizione->setText(v("DESCRIZIONE"));
    const int fe = int(CodiciFatturaElettronica().indexOf(v("FATTURANOTACREDITO")));
    RadioFatturaElettronica->SetItemIndex(fe < 0 ? 0 : fe);
    EditCausaleContab->setText(v("CAUSALECONTABILE"));
    for (int i = 0; i < 7; ++i) {
        Conti[size_t(i)].EditDA->setText(v(kColonneConti[i][0]));
        Conti[size_t(i)].EditConto->setText(v(kColonneConti[i][1]));
    }
    const QString tr = v("CAUTRASDEF");
    // An empty code selects the empty entry 0. A code that CAUTRAS does not hold gives -1, and
    // since Memorizza stores a code only for an index above 0, storing then writes NULL.
    ComboCauTrasp->setCurrentIndex(tr.isEmpty() ? 0 : int(trasportiCodici_.indexOf(tr)));
    // Here and in the other groups of two, one value is tested and everything else, including an
    // empty column, selects the first choice.
    RadioTipoContabIncasso->SetItemIndex(v("TIPOCONTABILIZZAINCASSO") == QLatin1String("2") ? 1 : 0);
    EditCausaleGiro->setText(v("CAUSALEGIROCASSAEFFETTI"));
    EditDescrizioneGiro->setText(v("DESCRIZIONEGIROCASSAEFF"));
    CheckAutoNDoc->setChecked(v("AUTONDOC") == QLatin1String("1"));
    EditSeparatoreNumData->setText(v("AUTOSEPARATORENUMDATA"));
    CheckAutoDataDoc->setChecked(v("AUTODATADOC") == QLatin1String("1"));
    EditSeparatoreDataScad->setText(v("AUTOSEPARATOREDATASCAD"));
    CheckAutoDataScad->setChecked(v("AUTODATASCAD") == QLatin1String("1"));
    EditCauMag->setText(v("CAUMAG"));
    EditCauPreMag->setText(v("CAUPREMAG"));
    EditTipoDocColl->setText(v("TIPODOC_COLL"));
    EditCodicePersColl->setText(v("CODICEPERS_COLL"));
    RadioFattAccDiff->SetItemIndex(v("FATTACCDIFF") == QLatin1String("A") ? 1 : 0);
    RadioCliFor->SetItemIndex(v("COLLEGATOACLIOFOR") == QLatin1String("F") ? 1 : 0);
    CheckDaFatturare->setChecked(v("DAFATTURARE") == QLatin1String("1"));
    CheckAttivo->setChecked(v("ATTIVO") == QLatin1String("1"));
    CheckConsentiModificaQ->setChecked(v("CONSENTIMODIFICAQRIGHEORD") == QLatin1String("1"));
    // Trimmed because a text column may return its value padded: "1 " must count as ticked too.
    CheckRettifica->setChecked(v("RETTIFICA").trimmed() == QLatin1String("1"));
    ComboNrReport->setCurrentIndex(std::max(0, ComboNrReport->findText(v("NRREPORTDEF"), Qt::MatchExactly)));
    EditInfo1->setText(v("INFO1"));
    CheckAbilitaFoto->setChecked(v("ABILITAFOTO") == QLatin1String("1"));
    EditOggettoMail->setText(v("OGGETTOMAIL"));
    MemoTestoMail->setPlainText(v("TESTOMAIL"));
    // An empty column converts to 0, so rows without a value show the first choice.
    const int opz = v("OPZDESTEMITT").toInt();
    RadioOpzDestEmitt->SetItemIndex(opz == 1 ? 1 : 0);
    lineaCambiata();
}

// Starts the search with the text already in the field, and gives the focus back to the field
// afterwards. A cancelled search or an empty answer leaves the field as it was; a chosen code is
// written with setText, which also starts the decoding of its description.
void TFrameTipiDocEdit2::RicercaCausaleMagazzino(QLineEdit* campo)
{
    campo->setFocus();
    TZynRicerca r;
    PreparaRicerca(r, QStringLiteral("CAUMAG1"), dm_->CodiceProgetto, 125, 126,
                   {{QStringLiteral("CODICE"), QStringLiteral("Codice")},
                    {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione")}},
                   QStringLiteral("CODICE"), QStringLiteral("CODICE"), campo->text());
    QString risposta;
    const bool ok = EseguiRicerca(r, ctx_->GetNumUser(), risposta);
    campo->setFocus();
    if (ok && !risposta.isEmpty()) campo->setText(risposta);
}

// Hands RicercaContabile both ways to search, the external module's and the accounting module's,
// together with the external module's count, taken as 0 when that module is absent. testo carries
// the starting text in and the result out.
void TFrameTipiDocEdit2::ricercaCausaleContabile(QLineEdit* campo)
{
    campo->setFocus();
    TDataModuleAzinel* az = dm_->ModuloAzinel;
    QString testo = campo->text();
    RicercaContabile(
        dm_->SlotContesto, az, az ? az->NumRicercaCausali : 0, testo,
        [](TDataModuleAzinel& h, const QString& t) { return h.RicercaCausaliEst(t); },
        [](TModuloContabile& c, const QString& t, QString& codice) { c.RicercaCausale(t, codice); });
    // Written back only when the search changed it, so the cursor and the description stay as they
    // are after a search without a result.
    if (testo != campo->text()) campo->setText(testo);
}

// Works as ricercaCausaleContabile does, but the accounting module's account search also needs
// this frame as an argument.
void TFrameTipiDocEdit2::ricercaConto(QLineEdit* campo)
{
    campo->setFocus();
    TDataModuleAzinel* az = dm_->ModuloAzinel;
    QString testo = campo->text();
    RicercaContabile(
        dm_->SlotContesto, az, az ? az->NumRicercaConti : 0, testo,
        [](TDataModuleAzinel& h, const QString& t) { return h.RicercaPContiEst(t); },
        [this](TModuloContabile& c, const QString& t, QString& codice) { c.RicercaSottoConto(this, t, codice); });
    if (testo != campo->text()) campo->setText(testo);
}

// Replaces a typed account with the form the accounting side gives it. The external module has
// precedence; without its hook the accounting module is opened for this one call and freed by the
// unique_ptr. If no such module is registered, or it does not know the account, the text stays as
// typed.
void TFrameTipiDocEdit2::normalizzaConto(QLineEdit* campo)
{
    const QString testo = campo->text();
    if (testo.isEmpty()) return;
    TDataModuleAzinel* az = dm_->ModuloAzinel;
    if (UsaHookContabile(ctx_, az, az ? az->NumNormalizzaConti : 0)) {
        const QString n = az->NormalizzaPContiEst(testo);
        if (n != testo) campo->setText(n);
        return;
    }
    const TApriModuloContabile& apri = ApriModuloContabile();
    if (!apri) return;
    std::unique_ptr<TModuloContabile> contab = apri(dm_->SlotContesto);
    QString codice = testo, descr;
    // The field is rewritten only after a successful decoding that gave another code. setText does
    // not send editingFinished, so this does not start the normalisation again.
    if (contab->DecodificaConto(codice, descr) && codice != testo) campo->setText(codice);
}

// Checks the fields, then builds and runs the UPDATE; false means that nothing was handed to
// MemorizzaRiga. The line and the two accounting reasons set fallito instead of returning, so the
// checks on the linked type and on Info 1 still run and may add a message of their own.
bool TFrameTipiDocEdit2::Memorizza(const QString& codice, int modo)
{
    bool fallito = false;
    const QString linea = ComboLinea->currentText();
    if (linea.isEmpty()) {
        avviso(QStringLiteral("Specificare una linea"));
        fallito = true;
    }
    // An empty reason is allowed. Otherwise it must be a whole number, so "12" passes and "12a" is
    // refused. The fallito test keeps this message from following the one about the missing line.
    if (!fallito && !EditCausaleContab->text().isEmpty() && !intero(EditCausaleContab->text())) {
        avviso(QStringLiteral("Specificare un codice causale contabile valido"));
        fallito = true;
    }
    if (!fallito && !EditCausaleGiro->text().isEmpty() && !intero(EditCausaleGiro->text())) {
        avviso(QStringLiteral("Specificare un codice causale autocomposizione giro cassa effetti valido"));
        fallito = true;
    }
    plat::Database& db = ctx_->IBDatabase1;
    // A linked type can be stored only if this type's line is of kind DDT or DCAR and has no
    // automatic movement, and if the linked type exists and has its customer or supplier kind, a
    // line and a warehouse reason. Each failed condition returns at once with its message. A
    // database error also refuses the store, since the conditions are then unknown.
    if (!EditTipoDocColl->text().isEmpty()) {
        const QString prefisso = QStringLiteral("Attenzione: l'automazione per i documenti collegati è configurabile solo per tipi documento collegati a linee ");
        const QString tipoColl = QStringLiteral("Attenzione: il tipo documento impostato per l'automazione dei documenti collegati ");
        try {
            TransazioneLettura tr(&db);
            plat::Statement s(&db, tr.get());
            s.setSql(QStringLiteral("SELECT TIPO, MOVSUSTAMPA, MOVSUVISUALIZZA, MOVSUUSCITATESTO FROM LINEE WHERE NOME = :NOME"));
            s.setParam(QStringLiteral("NOME"), linea);
            s.execQuery();
            const QString tipo = s.eof() ? QString() : s.field(0).asString();
            bool automatico = false;
            // Fields 1 to 3 are the three MOVSU columns of the SELECT; a "1" in one of them is
            // enough to make the line automatic. The eof test skips the loop when the line has no
            // row.
            for (int i = 1; i <= 3 && !s.eof(); ++i) automatico = automatico || s.field(i).asString().trimmed() == QLatin1String("1");
            s.close();
            if (tipo != QLatin1String("DDT") && tipo != QLatin1String("DCAR")) {
                avviso(prefisso + QStringLiteral("DDT o DDT carico"));
                return false;
            }
            if (automatico) {
                avviso(prefisso + QStringLiteral("che non hanno la movimentazione automatica"));
                return false;
            }
            s.setSql(QStringLiteral("SELECT COLLEGATOACLIOFOR, LINEA, CAUMAG FROM TIPIDOC WHERE TIPODOCUMENTO = :CODICE"));
            s.setParam(QStringLiteral("CODICE"), EditTipoDocColl->text());
            s.execQuery();
            if (s.eof()) {
                avviso(tipoColl + QStringLiteral("non è stato trovato"));
                return false;
            }
            // The three values are copied out before the close, because the checks below run when
            // the statement no longer has a row.
            const QString cf = s.field(0).asString(), ln = s.field(1).asString(), cm = s.field(2).asString();
            s.close();
            if (cf.isEmpty()) {
                avviso(tipoColl + QStringLiteral("non ha la configurazione del tipo anagrafica (cli. o for.)"));
                return false;
            }
            if (ln.isEmpty()) {
                avviso(tipoColl + QStringLiteral("non ha una linea di riferimento"));
                return false;
            }
            if (cm.isEmpty()) {
                avviso(tipoColl + QStringLiteral("non ha la causale magazzino di riferimento"));
                return false;
            }
        } catch (const std::exception& e) {
            errore(TestoErrore(QStringLiteral("Errore interno"), QString::fromUtf8(e.what())));
            return false;
        }
    }
    // Stays an invalid QVariant when the field is empty, so an unset value remains distinct from
    // 0.
    QVariant info1;
    if (!EditInfo1->text().isEmpty()) {
        bool ok = false;
        const double d = QString(EditInfo1->text()).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        if (!ok) {
            avviso(QStringLiteral("Specificare un valore numerico valido per Info 1"));
            return false;
        }
        info1 = d;
    }
    if (fallito) return false;

    auto sw = [](QCheckBox* c) { return QVariant(c->isChecked() ? QStringLiteral("1") : QStringLiteral("0")); };
    // The check with intero ignores blanks around the number, so they are removed here: " 12 " is
    // accepted and goes on as "12".
    auto causaleNum = [](QLineEdit* e) { return TestoONull(e->text().trimmed()); };
    // One list of column and value pairs feeds both the text of the UPDATE and its parameters, so
    // the two cannot drift apart. A new column needs one add here, plus its reading in
    // SettaPerEditazione.
    std::vector<std::pair<QString, QVariant>> valori;
    auto add = [&](const char* n, const QVariant& v) { valori.emplace_back(QLatin1String(n), v); };
    add("LINEA", TestoONull(linea));
    add("DESCRIZIONE", TestoONull(EditDescrizione->text()));
    const QString fe = RadioFatturaElettronica->Codice();
    // With no class selected the type is stored as an ordinary invoice, the same entry that
    // loading falls back on.
    add("FATTURANOTACREDITO", fe.isEmpty() ? QStringLiteral("F") : fe);
    add("CAUSALECONTABILE", causaleNum(EditCausaleContab));
    for (int i = 0; i < 7; ++i) {
        add(kColonneConti[i][0], TestoONull(Conti[size_t(i)].EditDA->text()));
        add(kColonneConti[i][1], TestoONull(Conti[size_t(i)].EditConto->text()));
    }
    const int it = ComboCauTrasp->currentIndex();
    // Index 0 is the empty entry and -1 is no selection; both are stored as NULL. For the others
    // the combo's index finds the code in the parallel list.
    add("CAUTRASDEF", it > 0 && !ComboCauTrasp->currentText().isEmpty() ? QVariant(trasportiCodici_.value(it)) : QVariant());
    add("CAUMAG", TestoONull(EditCauMag->text()));
    add("CAUPREMAG", TestoONull(EditCauPreMag->text()));
    add("CAUSALEGIROCASSAEFFETTI", causaleNum(EditCausaleGiro));
    add("DESCRIZIONEGIROCASSAEFF", TestoONull(EditDescrizioneGiro->text()));
    add("AUTONDOC", sw(CheckAutoNDoc));
    add("AUTOSEPARATORENUMDATA", TestoONull(EditSeparatoreNumData->text()));
    add("AUTODATADOC", sw(CheckAutoDataDoc));
    add("AUTOSEPARATOREDATASCAD", TestoONull(EditSeparatoreDataScad->text()));
    add("AUTODATASCAD", sw(CheckAutoDataScad));
    // Only the second choice is tested, so a group without a selection, as after
    // SettaPerInserimento, is stored as its first choice.
    add("COLLEGATOACLIOFOR", RadioCliFor->ItemIndex() == 1 ? QStringLiteral("F") : QStringLiteral("C"));
    add("FATTACCDIFF", RadioFattAccDiff->ItemIndex() == 1 ? QStringLiteral("A") : QStringLiteral("D"));
    add("DAFATTURARE", sw(CheckDaFatturare));
    add("CONSENTIMODIFICAQRIGHEORD", CheckConsentiModificaQ->isChecked() ? 1 : 0);
    add("ATTIVO", sw(CheckAttivo));
    add("NRREPORTDEF", ComboNrReport->currentText().isEmpty() ? QVariant() : QVariant(ComboNrReport->currentText().toInt()));
    add("OGGETTOMAIL", TestoONull(EditOggettoMail->text()));
    add("TESTOMAIL", TestoONull(MemoTestoMail->toPlainText()));
    add("TIPODOC_COLL", TestoONull(EditTipoDocColl->text()));
    add("CODICEPERS_COLL", TestoONull(EditCodicePersColl->text()));
    add("OPZDESTEMITT", RadioOpzDestEmitt->ItemIndex() == 1 ? 1 : 0);
    add("RETTIFICA", sw(CheckRettifica));
    add("INFO1", info1);
    add("TIPOCONTABILIZZAINCASSO", RadioTipoContabIncasso->ItemIndex() == 1 ? 2 : 1);
    add("ABILITAFOTO", CheckAbilitaFoto->isChecked() ? 1 : 0);
    QStringList assegnazioni;
    // Each column becomes an assignment to a parameter of the same name, for example "LINEA =
    // :LINEA, DESCRIZIONE = :DESCRIZIONE". The key's parameter is called CODICE, a name that no
    // stored column may share.
    for (const auto& v : valori) assegnazioni << v.first + QStringLiteral(" = :") + v.first;
    const QString sql = QStringLiteral("UPDATE TIPIDOC SET %1 WHERE TIPODOCUMENTO = :CODICE").arg(assegnazioni.join(QStringLiteral(", ")));
    // The statement is the same whatever modo is. The key and the mode go to MemorizzaRiga as
    // separate arguments, because valori does not contain TIPODOCUMENTO.
    return MemorizzaRiga(db, ctx_->IBTransaction1, QStringLiteral("TIPIDOC"), sql, valori, codice, modo, Colonne,
                         TransazioneBlocco, QStringLiteral("TIPODOCUMENTO"));
}

// ------------------------------------------------------------------ window

TTipiDocForm::TTipiDocForm(QWidget* owner, TDataModuleLert** slotModulo)
    : TFinestraRegistro(reinterpret_cast<TDataModuleBase**>(slotModulo), owner), slotModulo_(slotModulo)
{
    setObjectName(QStringLiteral("TTipiDocForm"));
    TDataModuleLert* dm = *slotModulo;
    TTabXForm* ctx = dm->Contesto();
    // Uses the external module already in the data module, or creates one for the life of this
    // window. creatoAzinel_ records who made it, so that a module created elsewhere is not deleted
    // here. If the creation fails the pointer stays null, and the callers above pass a count of 0.
    if (!dm->ModuloAzinel) {
        try {
            dm->ModuloAzinel = new TDataModuleAzinel(dm->SlotContesto);
            creatoAzinel_ = true;
        } catch (const std::exception&) {
            dm->ModuloAzinel = nullptr;
        }
    }
    // These fields describe the table to the base window, so they are set before
    // InizializzaRegistro is called.
    Tabella = QStringLiteral("TIPIDOC");
    CampoChiave = QStringLiteral("TIPODOCUMENTO");
    CodiceProgetto = dm->CodiceProgetto;
    CodiceSituazione = 12;
    SituazioneGriglia = 19;
    TestoInUso = QStringLiteral("Attenzione: il tipo documento corrente è in uso da un'altro utente");
    TestoCodiceInUso = QStringLiteral("Attenzione: il tipo documento inserito è già in uso");
    RitornaDopoPrimoFallito = true;
    // Collects the TIPODOCUMENTO column of each document header table, so a table added to
    // TestateDocumenti is included without a change here.
    for (const TestataDocumento& t : TestateDocumenti())
        Utilizzi.push_back({QLatin1String(t.tabella), QStringLiteral("TIPODOCUMENTO")});

    // Inizializzazione.
    setIconFile(ctx->CartellaProgramma + QStringLiteral("Grafica/VELMODOC.ICO"));
    ImpostaTitolo(QStringLiteral("Gestione tipi documento"));
    // Registers the work directory for this user. An error here gives a message and the window is
    // still built.
    sicuro([&] {
        ctx->Inserisci(QStringLiteral("QRV"), QStringLiteral("LavoroDir"), QString(),
                       ctx->CaricaParametro(QStringLiteral("Directory di lavoro")), QString(), QString(), QString(),
                       QString(), QString::number(ctx->GetNumUser()));
    });
    // The quantity switch of order-linked rows: archives older than it lack
    // the column; it is added once, only when the catalogue lacks it.
    try {
        // The table is checked first, so the column is not added to a table that does not exist.
        // This comes before the list is set up because its SELECT * has to bring the column to
        // both frames. A failure does not stop the window from opening.
        if (EsisteTabella(QStringLiteral("TIPIDOC"), ctx->IBDatabase1) &&
            !EsisteCampo(ctx->IBDatabase1, QStringLiteral("TIPIDOC"), QStringLiteral("CONSENTIMODIFICAQRIGHEORD"))) {
            Schema s;
            s.addColumns(QStringLiteral("TIPIDOC"), {ColumnDecl{QStringLiteral("CONSENTIMODIFICAQRIGHEORD"), QStringLiteral("SMALLINT")}});
            applySchema(ctx->IBDatabase1, s);
        }
    } catch (const std::exception&) {
    }
    FrameTipiDocEdit1 = new TFrameTipiDocEdit1(this);
    FrameTipiDocEdit2 = new TFrameTipiDocEdit2(this);
    // The frames keep the address of QueryLista, a member of the window. They are initialised
    // before the query's handlers are connected, because Mostra needs the context and the data
    // module.
    FrameTipiDocEdit1->Inizializza(ctx, dm, &QueryLista);
    FrameTipiDocEdit2->Inizializza(ctx, dm, &QueryLista);
    Frame1 = FrameTipiDocEdit1;
    Frame2 = FrameTipiDocEdit2;
    Colonne.SettaEtichetta(QStringLiteral("TIPODOCUMENTO"), QStringLiteral("Tipo Doc."));
    Colonne.SettaEtichetta(QStringLiteral("DESCRIZIONE"), QStringLiteral("Descrizione"));
    Colonne.SettaEtichetta(QStringLiteral("OGGETTOMAIL"), QStringLiteral("Oggetto mail"));
    Colonne.SettaEtichetta(QStringLiteral("CODICEPERS_COLL"), QStringLiteral("Cod. pers. collegata"));
    Colonne.SettaEtichetta(QStringLiteral("TIPODOC_COLL"), QStringLiteral("Tipo doc. collegato"));
    Colonne.SettaEtichetta(QStringLiteral("INFO1"), QStringLiteral("Info 1"));
    Colonne.SettaEtichetta(QStringLiteral("CAUSALECONTABILE"), QStringLiteral("Causale Contab."));
    Colonne.SettaEtichetta(QStringLiteral("CAUSALEGIROCASSAEFFETTI"), QStringLiteral("Causale"));

    // The outer notebook: "Pagina 1" (detail frames above the grid) and
    // "Selezione" (the grid above Ok and Cancel).
    auto* l = static_cast<QVBoxLayout*>(layout());
    // removeWidget takes the two widgets out of the layout without deleting them. The notebook
    // moves to the first page just below, and mostraPagina places the grid.
    l->removeWidget(NoteBook);
    l->removeWidget(Griglia);
    NotebookTipiDoc = new QStackedWidget(this);
    l->addWidget(NotebookTipiDoc, 1);
    pagina1_ = new QWidget(NotebookTipiDoc);
    pagina1_->setObjectName(QStringLiteral("Pagina 1"));
    auto* l1 = new QVBoxLayout(pagina1_);
    l1->addWidget(NoteBook);
    NotebookTipiDoc->addWidget(pagina1_);
    PaginaSelezione = new QWidget(NotebookTipiDoc);
    PaginaSelezione->setObjectName(QStringLiteral("Selezione"));
    auto* l2 = new QVBoxLayout(PaginaSelezione);
    // Creates the two buttons and assigns them to the members, so the connections have to come
    // after it.
    PulsantiConfermaAnnulla(PaginaSelezione, l2, ButtonOk, QStringLiteral("Ok"), "ButtonOk", ButtonCancel,
                            QStringLiteral("Cancel"), "ButtonCancel");
    NotebookTipiDoc->addWidget(PaginaSelezione);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { setModalResult(plat::mrCancel); });
    SqlLista = QStringLiteral("SELECT * FROM TIPIDOC\nWHERE (TIPODOCUMENTO IS NOT NULL)");
    // Both handlers are set before InizializzaRegistro, so that a list opened from there on
    // refreshes the browse frame. The destructor removes them again.
    QueryLista.afterScrollHandler = [this](plat::Dataset&) { FrameTipiDocEdit1->Mostra(); };
    QueryLista.afterOpen = [this](plat::Dataset&) { FrameTipiDocEdit1->Mostra(); };
    InizializzaRegistro();
    // Gives the grid its first place, so it has to come after both pages have been built.
    mostraPagina(0);
    FrameTipiDocEdit1->Mostra();
    // In picker mode a store or a cancel also closes the window.
    for (QPushButton* b : {Frame2->ButtonMemorizza, Frame2->ButtonAnnulla})
        connect(b, &QPushButton::clicked, this, [this] {
            // Modo is 0 when no edit is in progress. If an edit is still open after the click, the
            // window stays open. The result is a cancel even after a store, so the caller does not
            // take the stored type as chosen.
            if (Selezione && Modo == 0) setModalResult(plat::mrCancel);
        });
    resize(1100, 700);
}

// Takes the handlers off first, so that a late open or scroll of the query during the teardown
// does not reach the browse frame.
TTipiDocForm::~TTipiDocForm()
{
    QueryLista.afterScrollHandler = nullptr;
    QueryLista.afterOpen = nullptr;
    // Covers a window destroyed without passing through onClose, which clears the flag. The slot
    // is tested because the data module itself may already be gone.
    if (creatoAzinel_ && *slotModulo_) {
        delete (*slotModulo_)->ModuloAzinel;
        (*slotModulo_)->ModuloAzinel = nullptr;
    }
}

// One grid serves both pages and moves between them: below the detail notebook on page 0, above Ok
// and Cancel on page 1. This keeps the row position and the grid's settings in a single widget.
void TTipiDocForm::mostraPagina(int pagina)
{
    QWidget* p = pagina == 0 ? pagina1_ : PaginaSelezione;
    auto* l = static_cast<QVBoxLayout*>(p->layout());
    Griglia->setParent(p);
    if (pagina == 0) l->addWidget(Griglia, 1);
    else l->insertWidget(0, Griglia, 1);
    // Changing a widget's parent hides it in Qt, so the grid has to be shown again.
    Griglia->show();
    NotebookTipiDoc->setCurrentIndex(pagina);
    // The browse frame's controls work on page 0 while no edit is in progress; in the picker they
    // are off.
    FrameTipiDocEdit1->AbilitaControlli(pagina == 0 && Modo == 0);
}

QString TTipiDocForm::PaginaEsterna() const
{
    return NotebookTipiDoc->currentIndex() == 1 ? QStringLiteral("Selezione") : QStringLiteral("Pagina 1");
}

// Turns the window into a picker of types. Both members are set before the list is reopened
// because PreparaIstruzioneLista takes its filter from them. An empty linea lists the types of
// every line.
void TTipiDocForm::SettaPerSelezione(const QString& linea)
{
    Selezione = true;
    LineaSelezione = linea;
    mostraPagina(1);
    // A fresh snapshot: the picker lists the types committed until now.
    RiapriLista(QVariant(), 0);
}

void TTipiDocForm::PreparaIstruzioneLista()
{
    QString sql = SqlLista;
    // Clears the parameters first, so that a LINEA value bound for an earlier list does not remain
    // when the new text has no such parameter.
    QueryLista.clearParams();
    if (Selezione && !LineaSelezione.isEmpty()) {
        sql += QStringLiteral("\nAND(LINEA = :LINEA)");
        QueryLista.setParam(QStringLiteral("LINEA"), LineaSelezione);
    }
    QueryLista.setSql(sql);
    // The grid takes the statement as separate lines, which is why each clause starts with "\n":
    // two entries without the filter, three with it.
    Griglia->SQLIniziale = sql.split(QLatin1Char('\n'));
    Griglia->CaricaAspettoGriglia();
}

// Refusing an empty list means that after mrOk the caller finds a current row in the query.
void TTipiDocForm::ButtonOkClick()
{
    if (ListaVuota()) {
        avviso(QStringLiteral("Attenzione: nessun tipo documento selezionato"));
        return;
    }
    setModalResult(plat::mrOk);
}

// codice is written only when the answer passes the checks; a cancel or a refused text leaves it
// alone and returns false.
bool TTipiDocForm::ChiediNuovoCodice(QString& codice)
{
    QString c;
    if (!InputQuery(QStringLiteral("Nuovo tipo documento"), QStringLiteral("Tipo documento"), c, this)) return false;
    if (c.isEmpty()) {
        avviso(QStringLiteral("Specificare un tipo documento"));
        return false;
    }
    if (c.size() > 10) {
        avviso(QStringLiteral("Specificare un tipo documento di al massimo 10 caratteri"));
        return false;
    }
    // An apostrophe becomes an acute accent, so "L'A" is stored as "L´A". One character replaces
    // one character, so the length checked above still holds.
    codice = c.replace(QLatin1Char('\''), QChar(0x00B4));
    return true;
}

// The base window's steps for a new, an edited and a stored record are passed on to the edit
// frame, which holds the controls and the checks.
void TTipiDocForm::SettaPerInserimento(const QString& codice) { FrameTipiDocEdit2->SettaPerInserimento(codice); }

void TTipiDocForm::SettaPerEditazione() { FrameTipiDocEdit2->SettaPerEditazione(); }

bool TTipiDocForm::Memorizza(const QString& codice, int modo) { return FrameTipiDocEdit2->Memorizza(codice, modo); }

// Frees the external module if this window created it, and empties the slot so that the data
// module does not keep a dangling pointer. Clearing the flag keeps the destructor from deleting a
// module that someone else has put there since.
void TTipiDocForm::onClose(plat::CloseAction& action)
{
    if (creatoAzinel_ && *slotModulo_) {
        delete (*slotModulo_)->ModuloAzinel;
        (*slotModulo_)->ModuloAzinel = nullptr;
        creatoAzinel_ = false;
    }
    TFinestraRegistro::onClose(action);
}

} // namespace warf
