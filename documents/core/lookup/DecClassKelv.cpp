/*
 * Decodes a scanned barcode into group, season, model, variant and size, and lets the user create
 * the first four when the classification lists lack them. SettaCaselle does the decoding and
 * passes each level to riempi, which either loads the list entry or marks the level as missing.
 * The hidden link boxes carry the state between the steps: they hold the CODICE of the entry, and
 * an empty one tells ButtonCompletatoClick to insert it. Levels are handled from 1 to 4 because a
 * model needs its season's CODICE and a variant its model's. The dialog works through its own data
 * module and the transaction of that module's context.
 */
#include "documents/core/lookup/DecClassKelv.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

// Positions 1-based, both ends included.
QString caratteri(const QString& barcode, int da, int a) { return barcode.mid(da - 1, a - da + 1); }

// A typed text in the form the archive keeps it.
QString perArchivio(QString t)
{
    // An apostrophe becomes an acute accent, so D'ORO is stored as D´ORO. One character replaces
    // one, so a description within the 40 allowed by its box keeps its length.
    t.replace(QLatin1Char('\''), QChar(0x00B4));
    return t;
}

QLineEdit* campo(QWidget* parent, const char* nome, bool sola)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(sola);
    return e;
}

} // namespace

TFormDecClassKELV::TFormDecClassKELV(QWidget* owner, TTabXForm** slotContesto)
    : plat::Dialog(owner), slotContesto_(slotContesto)
{
    setObjectName(QStringLiteral("FormDecClassKELV"));
    setCaption(QStringLiteral("Decodifica Classificazioni"));
    setCentredOnScreen(true);
    modulo_ = std::make_unique<TDataModuleLert>(slotContesto);

    auto* v = new QVBoxLayout(this);
    LabelTitolo = new QLabel(QStringLiteral("Dati di decodifica da completare"), this);
    QFont f = LabelTitolo->font();
    f.setBold(true);
    LabelTitolo->setFont(f);
    v->addWidget(LabelTitolo);
    auto* g = new QGridLayout;
    struct Riga {
        const char* testo;
        QLabel** etichetta;
        QLineEdit** codice;
        const char* nomeCodice;
        QLineEdit** descrizione;
        const char* nomeDescrizione;
        QLineEdit** collegamento;
        const char* nomeCollegamento;
    };
    // Each line holds the addresses of the member pointers, so the loop below both creates the
    // widgets and assigns the members. The size has a code box only, hence its null pointers.
    const Riga righe[] = {
        {"GRUPPO", &LabelGruppo, &EditGruppo, "EditGruppo", &EditGruppoDesc, "EditGruppoDesc", &EditGruppoCollegamento,
         "EditGruppoCollegamento"},
        {"STAGIONE", &LabelStagione, &EditStagione, "EditStagione", &EditStagioneDesc, "EditStagioneDesc",
         &EditStagioneCollegamento, "EditStagioneCollegamento"},
        {"MODELLO", &LabelModello, &EditModello, "EditModello", &EditModelloDesc, "EditModelloDesc",
         &EditModelloCollegamento, "EditModelloCollegamento"},
        {"VARIANTE", &LabelVariante, &EditVariante, "EditVariante", &EditVarianteDesc, "EditVarianteDesc",
         &EditVarianteCollegamento, "EditVarianteCollegamento"},
        {"TAGLIA", &LabelTaglia, &EditTaglia, "EditTaglia", nullptr, nullptr, nullptr, nullptr},
    };
    int r = 0;
    for (const Riga& x : righe) {
        *x.etichetta = new QLabel(QString::fromLatin1(x.testo), this);
        *x.codice = campo(this, x.nomeCodice, true);
        (*x.codice)->setMaximumWidth(80);
        g->addWidget(*x.etichetta, r, 0);
        g->addWidget(*x.codice, r, 1);
        // Levels with a description also get a link box. It stays hidden because it holds the
        // CODICE for the program and not something for the user to read or type.
        if (x.descrizione) {
            *x.descrizione = campo(this, x.nomeDescrizione, true);
            // DESCRIZIONE1 of the classification lists.
            (*x.descrizione)->setMaxLength(40);
            g->addWidget(*x.descrizione, r, 2);
            *x.collegamento = campo(this, x.nomeCollegamento, true);
            (*x.collegamento)->hide();
        }
        ++r;
    }
    g->setColumnStretch(2, 1);
    v->addLayout(g);
    ButtonCompletato = PulsanteDialogo(this, QStringLiteral("Completato"), "ButtonCompletato", true);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    b->addWidget(ButtonCompletato);
    v->addLayout(b);
    resize(480, 240);
    connect(ButtonCompletato, &QPushButton::clicked, this, [this] { ButtonCompletatoClick(); });
}

TFormDecClassKELV::~TFormDecClassKELV() = default;

// Only showing is suppressed. Hiding always reaches the base class, so a dialog already on screen
// can still be closed after it becomes complete.
void TFormDecClassKELV::setVisible(bool visible)
{
    // A complete barcode has nothing to ask.
    if (visible && completo_) return;
    plat::Dialog::setVisible(visible);
}

// Maps a level to its widgets. The default branch is level 4, so callers must pass 1 to 4.
TFormDecClassKELV::Parte TFormDecClassKELV::parte(int livello) const
{
    switch (livello) {
    case 1: return {1, LabelGruppo, EditGruppo, EditGruppoDesc, EditGruppoCollegamento};
    case 2: return {2, LabelStagione, EditStagione, EditStagioneDesc, EditStagioneCollegamento};
    case 3: return {3, LabelModello, EditModello, EditModelloDesc, EditModelloCollegamento};
    default: return {4, LabelVariante, EditVariante, EditVarianteDesc, EditVarianteCollegamento};
    }
}

// Switches a level between missing and known. Only the description becomes editable when missing;
// the code box stays read-only because its text comes from the barcode.
void TFormDecClassKELV::mancante(const Parte& p, bool manca)
{
    const QString rosso = manca ? QStringLiteral("color: red") : QString();
    p.etichetta->setStyleSheet(rosso);
    p.descrizione->setStyleSheet(manca ? QStringLiteral("color: red") : QString());
    p.descrizione->setReadOnly(!manca);
}

// The link box is emptied first and filled only when an entry is found, so a second barcode cannot
// inherit the CODICE of the previous one.
void TFormDecClassKELV::riempi(int livello, const QString& decodificato, const QString& car, const QString& padre)
{
    const Parte p = parte(livello);
    p.collegamento->clear();
    p.descrizione->clear();
    if (!decodificato.isEmpty()) {
        plat::Query& q = modulo_->QueryAux1;
        QString sql = QStringLiteral("SELECT DESCRIZIONE,DESCRIZIONE1,CODICECOLLEGAMENTO,CODICE FROM CLASSIFICAZIONE%1 "
                                     "WHERE DESCRIZIONE=:DESCRIZIONE")
                          .arg(livello);
        ParametriSql par{{QStringLiteral("DESCRIZIONE"), decodificato}};
        // Models and variants are searched under their parent, since the same code may occur under
        // more than one season or model.
        if (livello >= 3) {
            sql += QStringLiteral(" AND CODICECOLLEGAMENTO=:PADRE");
            par.push_back({QStringLiteral("PADRE"), padre});
        }
        ImpostaIstruzione(q, sql, par);
        q.open();
        if (!q.eof()) {
            p.codice->setText(decodificato);
            p.descrizione->setText(q.fieldByName(QStringLiteral("DESCRIZIONE1")).asString());
            p.collegamento->setText(q.fieldByName(QStringLiteral("CODICE")).asString());
            q.close();
            mancante(p, false);
            return;
        }
        // The query is shared by all the levels and by the saving code, so it is closed on this
        // path too before the next use.
        q.close();
    }
    // Reached when nothing was decoded and also when the decoded text has no entry in the list.
    // The box then shows the raw barcode characters, which become DESCRIZIONE if the entry is
    // created.
    p.codice->setText(car);
    mancante(p, true);
}

void TFormDecClassKELV::SettaCaselle(const QString& barcode)
{
    TDataModuleLert& dm = *modulo_;
    modulo_->Contesto()->IBTransaction1.startIfNeeded();
    // The group and the season are decoded each on its own, so that a known
    // season of a new group is not created again; the model needs its
    // season and the variant its model.
    QString gruppo, stagione, modello, variante, taglia;
    dm.DecodificaClassificazione1(barcode, gruppo);
    dm.DecodificaClassificazione2(barcode, gruppo, stagione);
    if (!stagione.isEmpty()) dm.DecodificaClassificazione3(barcode, stagione, modello);
    if (!modello.isEmpty()) dm.DecodificaClassificazione4(barcode, modello, stagione, variante);
    if (!variante.isEmpty()) dm.DecodificaClassificazione5(barcode, variante, taglia);
    // The size counts as well: with four known classifications and an unknown size the dialog is
    // still shown.
    completo_ = !gruppo.isEmpty() && !stagione.isEmpty() && !modello.isEmpty() && !variante.isEmpty() && !taglia.isEmpty();

    // The order matters: level 3 reads the season link that level 2 has just set, and level 4
    // reads the model link set by level 3. For AB24MOD1VAR1X042 the raw parts are AB, 24, MOD1 and
    // VAR1.
    riempi(1, gruppo, caratteri(barcode, 1, 2), QString());
    riempi(2, stagione, caratteri(barcode, 3, 4), QString());
    riempi(3, modello, caratteri(barcode, 5, 8), EditStagioneCollegamento->text());
    riempi(4, variante, caratteri(barcode, 9, 12), EditModelloCollegamento->text());
    // Character 13 is skipped, so the example above gives 042. A barcode of fewer than 14
    // characters leaves the box empty.
    EditTaglia->setText(taglia.isEmpty() ? caratteri(barcode, 14, 16) : taglia);
    // Nothing has to be created, so the result is cancel and not OK. close() is called only if the
    // dialog is already visible; otherwise setVisible keeps it from appearing.
    if (completo_) {
        setModalResult(plat::mrCancel);
        if (isVisible()) close();
    }
}

bool TFormDecClassKELV::ButtonCompletatoClick()
{
    // All nine boxes are checked before the first insert, so an incomplete form writes nothing.
    // Text made only of spaces counts as empty.
    for (QLineEdit* e : {EditGruppo, EditStagione, EditModello, EditVariante, EditTaglia, EditGruppoDesc,
                         EditStagioneDesc, EditModelloDesc, EditVarianteDesc})
        if (e->text().trimmed().isEmpty()) {
            plat::messageDlg(QStringLiteral("Devi valorizzare tutti i campi per poter proseguire."), plat::MsgType::Warning,
                             plat::mbOK, 0, this);
            return false;
        }
    TTabXForm* ctx = modulo_->Contesto();
    plat::Query& q = modulo_->QueryAux1;
    // Going upwards lets a new parent serve its child in the same pass: if level 2 creates season
    // 8, its link box holds 8 when level 3 reads it as `padre`.
    for (int livello = 1; livello <= 4; ++livello) {
        const Parte p = parte(livello);
        // A filled link means the entry exists, either found by riempi or created by an earlier
        // press. After a failure at level 3, the next press therefore does not insert levels 1 and
        // 2 again.
        if (!p.collegamento->text().isEmpty()) continue;
        // Models link to their season, variants to their model.
        const QString padre = livello == 3 ? EditStagioneCollegamento->text()
                              : livello == 4 ? EditModelloCollegamento->text()
                                             : QString();
        // Declared outside the try so that the handler can log them. They are still empty if the
        // failure comes from reading the highest CODICE.
        QString sql;
        ParametriSql par;
        try {
            ctx->IBTransaction1.startIfNeeded();
            ImpostaIstruzione(q, QStringLiteral("SELECT MAX(CODICE) AS ULTIMO FROM CLASSIFICAZIONE%1").arg(livello), {});
            q.open();
            const qint64 nuovo = q.fieldByName(QStringLiteral("ULTIMO")).asInt64() + 1;
            q.close();
            par = {{QStringLiteral("CODICE"), nuovo},
                   {QStringLiteral("DESCRIZIONE"), perArchivio(p.codice->text().trimmed())},
                   {QStringLiteral("DESCRIZIONE1"), perArchivio(p.descrizione->text().trimmed())}};
            if (livello <= 2) {
                sql = QStringLiteral("INSERT INTO CLASSIFICAZIONE%1(CODICE,DESCRIZIONE,DESCRIZIONE1) "
                                     "VALUES(:CODICE,:DESCRIZIONE,:DESCRIZIONE1)")
                          .arg(livello);
            } else {
                sql = QStringLiteral("INSERT INTO CLASSIFICAZIONE%1(CODICE,DESCRIZIONE,DESCRIZIONE1,CODICECOLLEGAMENTO) "
                                     "VALUES(:CODICE,:DESCRIZIONE,:DESCRIZIONE1,:CODICECOLLEGAMENTO)")
                          .arg(livello);
                par.push_back({QStringLiteral("CODICECOLLEGAMENTO"), padre});
            }
            ImpostaIstruzione(q, sql, par);
            q.execSQL();
            // Each level is committed on its own, and the link box is set only afterwards, so a
            // failed insert or commit leaves the level marked as missing.
            ctx->IBTransaction1.commitRetaining();
            p.collegamento->setText(QString::number(nuovo));
            mancante(p, false);
        } catch (...) {
            // The rollback undoes only the current level, as the earlier ones are already
            // committed. The dialog stays open with the typed descriptions, ready for another
            // attempt.
            q.close();
            if (ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.rollbackRetaining();
            SalvaErroreSql(sql, par, QString(), QStringLiteral("errore.sql"));
            plat::messageDlg(QStringLiteral("Errore nel salvataggio delle decodifiche.\n\n") +
                                 plat::exceptionText(std::current_exception()),
                             plat::MsgType::Error, plat::mbOK, 0, this);
            return false;
        }
    }
    // Set only once all four levels have a link, so an OK result means that no classification is
    // left to create.
    setModalResult(plat::mrOk);
    return true;
}

} // namespace warf
