/*
 * Asks the user to authorise a stock movement that would take an article below zero, and stores
 * the answer in NEGATIVI. The constructor builds the window and ends with calcola, which reads the
 * classifications, an earlier authorisation and the quantities of the balance, and sets
 * DaAutorizzare when that balance is negative. ButtonAutorizzaClick checks the input, then updates
 * the authorisation calcola found or inserts a new one. Figures are read in a short transaction of
 * their own and written in the context's main one. IDAutorizzazione and CodiciClassificazione
 * carry results from calcola to the click.
 */
#include "documents/core/righe/AutNeg.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "documents/core/dialogs/Messaggi.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/register/Registro.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {
void avviso(const QString& t) { plat::messageDlg(t, plat::MsgType::Warning, plat::mbOK); }

QLineEdit* sola(QWidget* parent, const QString& testo, const char* nome)
{
    auto* e = new QLineEdit(testo, parent);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// "COL = :PAR", or "COL IS NULL" for an empty value (then no parameter).
QString condizione(const QString& colonna, const QString& parametro, const QVariant& valore,
                   ParametriSql& parametri)
{
    // In SQL a comparison with NULL is never true, so an empty value needs IS NULL. The text test
    // is separate because a QVariant holding an empty string is not itself null. An empty line
    // gives "AND(LINEADOC IS NULL)" and leaves the parameters unchanged.
    if (valore.isNull() || (valore.typeId() == QMetaType::QString && valore.toString().isEmpty()))
        return QStringLiteral("AND(%1 IS NULL)").arg(colonna);
    parametri.emplace_back(parametro, valore);
    return QStringLiteral("AND(%1 = :%2)").arg(colonna, parametro);
}

QString numero(double v) { return plat::floatToStr(v); }

// Reads a setting as whole days: " 30 " gives 30, while an empty or non-numeric text gives 0.
int giorni(const QString& testo)
{
    bool ok = false;
    const int n = testo.trimmed().toInt(&ok);
    return ok ? n : 0;
}
} // namespace

// The slot and the module it points to must both exist, since they are dereferenced in the
// initialiser list before any check could run.
TInsAutNegForm::TInsAutNegForm(QWidget* owner, TDataModuleLert** slotModulo, const QString& linea,
                               const QString& tipoDoc, const QString& dataDoc, const QString& numeroDoc,
                               const QString& codiceArticolo, const QString& estensione, double usata, double presente)
    : plat::Dialog(owner), ctx_((*slotModulo)->Contesto()), dm_(*slotModulo), linea_(linea), tipo_(tipoDoc),
      numero_(numeroDoc), codice_(codiceArticolo), estensione_(estensione)
{
    setObjectName(QStringLiteral("InsAutNegForm"));
    setCaption(QStringLiteral("Segnalazione negatività"));
    setCentredOnScreen(true);
    ImpostaIconaDocumenti(*this);
    // A text that is not a date in this format leaves dataValida_ false; the date is then searched
    // with IS NULL and stored as NULL.
    data_ = QDate::fromString(dataDoc.trimmed(), QStringLiteral("dd/MM/yyyy"));
    dataValida_ = data_.isValid();
    Figure.Usata = usata;
    Figure.Presente = presente;

    auto* v = new QVBoxLayout(this);
    // The window takes its size from the layout and follows it, so it grows when calcola fills the
    // labels; the user cannot resize it.
    v->setSizeConstraint(QLayout::SetFixedSize);
    v->addWidget(new QLabel(QStringLiteral("Anomalia rilevata. La movimentazione dell'articolo:"), this));
    LabelArticolo = new QLabel(codiceArticolo + QStringLiteral(" ") + estensione, this);
    LabelArticolo->setObjectName(QStringLiteral("LabelArticolo"));
    QFont grassetto = LabelArticolo->font();
    grassetto.setBold(true);
    LabelArticolo->setFont(grassetto);
    v->addWidget(LabelArticolo);
    v->addWidget(new QLabel(QStringLiteral("Produce dei negativi. Autorizzare la movimentazione o annullare?"), this));

    auto* q = new QGridLayout;
    // Creates a caption and an empty bold value, and hands the value label back through the
    // reference. The values stay empty unless calcola finds a negative balance.
    auto figura = [&](int riga, const QString& testo, QLabel*& valore, const char* nome) {
        q->addWidget(new QLabel(testo, this), riga, 0);
        valore = new QLabel(this);
        valore->setObjectName(QString::fromLatin1(nome));
        valore->setFont(grassetto);
        q->addWidget(valore, riga, 1);
    };
    figura(0, QStringLiteral("Quantità Presente:"), LabelQPresente, "LabelQPresente");
    figura(1, QStringLiteral("Quantità usata:"), LabelQUsata, "LabelQUsata");
    figura(2, QStringLiteral("Quantità minima da autorizzare:"), LabelQMinima, "LabelQMinima");
    figura(3, QStringLiteral("Quantità in arrivo:"), LabelQArrivo, "LabelQArrivo");
    v->addLayout(q);

    auto* g = new QGridLayout;
    EditLinea = sola(this, linea, "EditLinea");
    EditTipoDoc = sola(this, tipoDoc, "EditTipoDoc");
    EditDataDoc = sola(this, dataDoc, "EditDataDoc");
    EditNumDoc = sola(this, numeroDoc, "EditNumDoc");
    EditCodiceArt = sola(this, codiceArticolo, "EditCodiceArt");
    EditEstensione = sola(this, estensione, "EditEstensione");
    EditOperatore = sola(this, ctx_->GetNomeUser(), "EditOperatore");
    EditStatus = sola(this, QStringLiteral("ATTIVO"), "EditStatus");
    const std::pair<const char*, QLineEdit*> campi[] = {
        {"Linea", EditLinea},         {"Tipo Doc.", EditTipoDoc}, {"Data Doc.", EditDataDoc},
        {"Num. Doc.", EditNumDoc},    {"Codice Art.", EditCodiceArt}, {"Est.", EditEstensione},
        {"Operatore", EditOperatore}, {"Status", EditStatus},
    };
    // Four fields to a line, each caption above its box: i = 5 gives caption row 2, box row 3,
    // column 1. The eight fields fill rows 0 to 3, which is why the widgets below start at row 4.
    // The limit has to match the length of campi.
    for (int i = 0; i < 8; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(campi[i].first), this), (i / 4) * 2, i % 4);
        g->addWidget(campi[i].second, (i / 4) * 2 + 1, i % 4);
    }
    EditQNegAutorizzata = new QLineEdit(this);
    EditQNegAutorizzata->setObjectName(QStringLiteral("EditQNegAutorizzata"));
    ComboClassificazione = new QComboBox(this);
    ComboClassificazione->setObjectName(QStringLiteral("ComboClassificazione"));
    ComboClassificazione->setMinimumWidth(240);
    MemoNote = new QPlainTextEdit(this);
    MemoNote->setObjectName(QStringLiteral("MemoNote"));
    MemoNote->setFixedHeight(80);
    g->addWidget(EtichettaPulsante(QStringLiteral("Qt. Negativa Autorizzata"), EditQNegAutorizzata, this), 4, 0);
    g->addWidget(EditQNegAutorizzata, 5, 0);
    g->addWidget(EtichettaPulsante(QStringLiteral("Classificazione Negativo"), ComboClassificazione, this), 4, 1, 1, 3);
    g->addWidget(ComboClassificazione, 5, 1, 1, 3);
    g->addWidget(EtichettaPulsante(QStringLiteral("Note"), MemoNote, this), 6, 0);
    g->addWidget(MemoNote, 7, 0, 1, 4);
    v->addLayout(g);
    PulsantiConfermaAnnulla(this, v, ButtonAutorizza, QStringLiteral("A&utorizza"), "ButtonAutorizza", ButtonAnnulla,
                            QStringLiteral("&Annulla"), "ButtonAnnulla");
    // Enter in the notes starts a new line; only the button authorises.
    ButtonAutorizza->setDefault(false);
    ButtonAutorizza->setAutoDefault(false);
    connect(ButtonAutorizza, &QPushButton::clicked, this, [this] { ButtonAutorizzaClick(); });
    setButtonModalResult(ButtonAnnulla, plat::mrCancel);

    // Comes after all the widgets, because it fills the combo, the boxes and the labels created
    // above.
    calcola();
    EditQNegAutorizzata->setFocus();
}

// Each figure is read in its own try block, so a failing query costs only that figure and the
// others still count in the balance at the end.
void TInsAutNegForm::calcola()
{
    // The figures as other users committed them until now (the window's main
    // transaction may hold an older snapshot).
    plat::Database& db = ctx_->IBDatabase1;
    std::unique_ptr<TransazioneLettura> lettura;
    try {
        lettura = std::make_unique<TransazioneLettura>(&db);
    } catch (const std::exception&) {
        // Without a read transaction nothing is loaded; the combo stays empty, so
        // ButtonAutorizzaClick stops at its classification check.
        return;
    }
    plat::Transaction& tr = *lettura->get();
    // Null variants make condizione write IS NULL for a missing date or extension, which matches
    // the way ButtonAutorizzaClick stores them.
    const QVariant data = dataValida_ ? QVariant(data_) : QVariant();
    const QVariant est = estensione_.isEmpty() ? QVariant() : QVariant(estensione_);

    // The classifications, by description.
    try {
        plat::Statement st(&db, &tr);
        st.setSql(QStringLiteral("SELECT CODICE,DESCRIZIONE FROM CLASSNEG ORDER BY DESCRIZIONE"));
        st.execQuery();
        while (!st.eof()) {
            // The code list and the combo grow together, so position i in one is position i in the
            // other. Sorting or filtering only one of them would store the wrong code.
            CodiciClassificazione << st.field(0).asString();
            ComboClassificazione->addItem(st.field(1).asString());
            st.next();
        }
    } catch (const std::exception&) {
        // No classification to choose: nothing can be authorised.
    }
    // A combo selects its first item by itself when it is filled; -1 undoes that, so the user has
    // to make a choice.
    ComboClassificazione->setCurrentIndex(-1);

    // The authorisation already given for this document and article.
    try {
        ParametriSql p;
        // The test on ID gives the conditions that follow a WHERE to attach to. The fields are
        // read by position below, so the column order matters.
        QString sql = QStringLiteral("SELECT ID,QNEGAUTORIZZATA,OPERATORE,NOTE,STATUS,CLASSIFICAZIONENEGATIVO "
                                     "FROM NEGATIVI WHERE (ID IS NOT NULL) ");
        sql += condizione(QStringLiteral("TIPODOC"), QStringLiteral("TIPO"), tipo_, p);
        sql += condizione(QStringLiteral("LINEADOC"), QStringLiteral("LINEA"), linea_, p);
        sql += condizione(QStringLiteral("DATADOC"), QStringLiteral("DATA"), data, p);
        sql += condizione(QStringLiteral("NUMERODOC"), QStringLiteral("NUMERO"), numero_, p);
        sql += condizione(QStringLiteral("ESTENSIONECODICEARTICOLO"), QStringLiteral("EST"), est, p);
        sql += QStringLiteral("AND(CODICEARTICOLO = :CODICE)");
        p.emplace_back(QStringLiteral("CODICE"), codice_);
        plat::Statement st(&db, &tr);
        ImpostaIstruzione(st, sql, p);
        st.execQuery();
        // Only the first matching row is used. Its ID is kept, which later turns the click into an
        // UPDATE instead of an INSERT.
        if (!st.eof()) {
            IDAutorizzazione = st.field(0).asString();
            bool ok = false;
            const qint64 a = st.field(1).asString().trimmed().toLongLong(&ok);
            Figure.Autorizzata = ok ? a : 0;
            EditQNegAutorizzata->setText(QString::number(Figure.Autorizzata));
            if (!st.field(2).isNull()) {
                const int operatore = st.field(2).asInteger();
                // If the name cannot be resolved, the box keeps the current user's name set by the
                // constructor, and the rest of the record is still read.
                try {
                    EditOperatore->setText(ctx_->DecodificaNomeUser(operatore));
                } catch (const std::exception&) {
                }
            }
            MemoNote->setPlainText(st.field(3).asString());
            EditStatus->setText(st.field(4).asString());
            // A code no longer among the classifications gives -1, so nothing is selected and the
            // user has to choose again.
            ComboClassificazione->setCurrentIndex(int(CodiciClassificazione.indexOf(st.field(5).asString())));
        }
    } catch (const std::exception&) {
        // The figure may already be set when a later field fails; the reset keeps a half-read
        // authorisation out of the balance.
        Figure.Autorizzata = 0;
    }

    // Arriving from open supplier orders within the lead time.
    try {
        const QDate oggi = QDate::currentDate();
        // The window runs around today: settings of 30 and 60 cover from 30 days back to 60 days
        // ahead, and two missing settings leave today alone.
        const QDate da = oggi.addDays(-giorni(ctx_->GetV(QStringLiteral("LeadTimeInizio"))));
        const QDate a = oggi.addDays(giorni(ctx_->GetV(QStringLiteral("LeadTimeFine"))));
        bool okMag = false;
        const qint64 magazzino =
            dm_->ModuloMagazzino ? dm_->ModuloMagazzino->MagazzinoCorrente.trimmed().toLongLong(&okMag) : 0;
        // With no warehouse module, or a current warehouse that is not a number, the orders are
        // not queried and no arriving quantity is added.
        if (okMag) {
            ParametriSql p{{QStringLiteral("MAG"), magazzino}, {QStringLiteral("DA"), da}, {QStringLiteral("A"), a},
                           {QStringLiteral("CODICE"), codice_}};
            // Only rows with something still to come are summed. An order of 10 with 4 fulfilled
            // adds 6, while one of 5 with 8 fulfilled is skipped; without that filter it would
            // take 3 away.
            QString sql = QStringLiteral(
                "SELECT SUM(COALESCE(QUANTITAORDINATA,0)-COALESCE(QUANTITAEVASA,0)) AS QTA_ARR FROM MOVORD "
                "WHERE (MAGAZZINO = :MAG) AND (CAUSALE = 'OF') "
                "AND (COALESCE(QUANTITAORDINATA,0) > COALESCE(QUANTITAEVASA,0)) "
                "AND (DATA >= :DA) AND (DATA <= :A) AND (CODICEARTICOLO = :CODICE) ");
            sql += condizione(QStringLiteral("ESTENSIONECODICEART"), QStringLiteral("EST"), est, p);
            plat::Statement st(&db, &tr);
            ImpostaIstruzione(st, sql, p);
            st.execQuery();
            // SUM over no rows still returns one row, holding NULL, so both tests are needed.
            // Fractions are dropped: 7.8 arriving counts as 7.
            if (!st.eof() && !st.field(0).isNull()) Figure.InArrivo = qint64(std::trunc(st.field(0).asFloat()));
        }
    } catch (const std::exception&) {
        Figure.InArrivo = 0;
    }

    // Moved in advance by this document under its type's pre-movement causal.
    try {
        QString causale;
        {
            plat::Statement st(&db, &tr);
            st.setSql(QStringLiteral("SELECT CAUPREMAG FROM TIPIDOC WHERE TIPODOCUMENTO = :TIPO AND LINEA = :LINEA"));
            st.setParam(QStringLiteral("TIPO"), tipo_);
            st.setParam(QStringLiteral("LINEA"), linea_);
            st.execQuery();
            if (!st.eof()) causale = st.field(0).asString().trimmed();
        }
        // A document type without this causal has no advance movement to look for, and the figure
        // is left as it is.
        if (!causale.isEmpty()) {
            ParametriSql p{{QStringLiteral("CAUSALE"), causale}, {QStringLiteral("CODICE"), codice_}};
            QString sql = QStringLiteral("SELECT SUM(COALESCE(QUANTITA,0)) AS QTA FROM MOVMAG "
                                         "WHERE (CAUSALE = :CAUSALE) AND (CODICEARTICOLO = :CODICE) ");
            sql += condizione(QStringLiteral("RIFLINEADOC"), QStringLiteral("LINEA"), linea_, p);
            sql += condizione(QStringLiteral("RIFDATADOC"), QStringLiteral("DATA"), data, p);
            sql += condizione(QStringLiteral("RIFNUMDOC"), QStringLiteral("NUMERO"), numero_, p);
            sql += condizione(QStringLiteral("ESTENSIONECODICEART"), QStringLiteral("EST"), est, p);
            plat::Statement st(&db, &tr);
            ImpostaIstruzione(st, sql, p);
            st.execQuery();
            if (!st.eof() && !st.field(0).isNull()) Figure.PreMovimentata = st.field(0).asFloat();
        }
    } catch (const std::exception&) {
        Figure.PreMovimentata = 0;
    }

    const TFigureNegativita& f = Figure;
    // The earlier authorisation counts in the test but not in the minimum. With 2 present, 3
    // arriving, 10.5 used and 4 authorised the balance is -1.5, yet the minimum is 5.5, because
    // the quantity typed replaces the old one and is not added to it. With 6 authorised the
    // balance is 0.5 and nothing is asked.
    if (f.Presente + double(f.InArrivo) + double(f.Autorizzata) + f.PreMovimentata - f.Usata < 0) {
        DaAutorizzare = true;
        const double m = std::fabs(f.Presente + double(f.InArrivo) + f.PreMovimentata - f.Usata);
        LabelQMinima->setText(numero(m));
        // The authorisation is a whole number: at least the minimum.
        EditQNegAutorizzata->setText(QString::number(qint64(std::ceil(m - 1e-9))));
        LabelQUsata->setText(numero(f.Usata));
        // The quantity shown as present includes what was moved in advance, as in the balance, so
        // the labels add up to the minimum shown.
        LabelQPresente->setText(numero(f.Presente + f.PreMovimentata));
        LabelQArrivo->setText(QString::number(f.InArrivo));
    }
}

// Each failed check warns, puts the focus on the field concerned and returns with the window still
// open. The result becomes mrOk only after the commit.
void TInsAutNegForm::ButtonAutorizzaClick()
{
    const QString q = EditQNegAutorizzata->text().trimmed();
    if (q.isEmpty()) {
        avviso(QStringLiteral("È necessario specificare una quantità negativa autorizzata"));
        EditQNegAutorizzata->setFocus();
        return;
    }
    bool ok = false;
    // Accepts whole numbers within the range of int; 6.5 or a larger value gets the second
    // warning.
    const int quantita = q.toInt(&ok);
    if (!ok) {
        avviso(QStringLiteral("È necessario specificare una quantità negativa valida"));
        EditQNegAutorizzata->setFocus();
        return;
    }
    const int ic = ComboClassificazione->currentIndex();
    // The upper limit protects the lookup of the code by the same index further down.
    if (ic < 0 || ic >= CodiciClassificazione.size()) {
        avviso(QStringLiteral("È necessario specificare la classificazione del negativo"));
        ComboClassificazione->setFocus();
        return;
    }
    const QVariant note = TestoONull(MemoNote->toPlainText());
    plat::Database& db = ctx_->IBDatabase1;
    plat::Transaction& tr = ctx_->IBTransaction1;
    {
        // The notes must fit their column: told before anything is written.
        TColonneTabella colonne;
        colonne.SettaEtichetta(QStringLiteral("NOTE"), QStringLiteral("Note"));
        // A failure while reading the column sizes is not shown, and Controlla still runs on
        // whatever was loaded.
        try {
            tr.startIfNeeded();
            colonne.Carica(db, tr, QStringLiteral("NEGATIVI"));
        } catch (const std::exception&) {
        }
        const QString a = colonne.Controlla(QStringLiteral("NOTE"), note);
        if (!a.isEmpty()) {
            avviso(a);
            MemoNote->setFocus();
            return;
        }
    }
    QString sql;
    // These four parameters serve both statements, and each branch adds its own: the UPDATE ends
    // with 5, the INSERT with 11.
    ParametriSql p{{QStringLiteral("QNEG"), quantita},
                   {QStringLiteral("OPERATORE"), ctx_->GetNumUser()},
                   {QStringLiteral("NOTE"), note},
                   {QStringLiteral("CLASS"), CodiciClassificazione[ic]}};
    QString motivo;
    try {
        tr.startIfNeeded();
        if (!IDAutorizzazione.isEmpty()) {
            // The document keys and STATUS are left as stored; only the quantity, the operator,
            // the notes and the classification change.
            sql = QStringLiteral("UPDATE NEGATIVI SET QNEGAUTORIZZATA = :QNEG, OPERATORE = :OPERATORE, NOTE = :NOTE, "
                                 "CLASSIFICAZIONENEGATIVO = :CLASS WHERE ID = :ID");
            p.emplace_back(QStringLiteral("ID"), IDAutorizzazione.toLongLong());
        } else {
            const QString id = ctx_->ValoreGeneratore(QStringLiteral("IDNEGATIVICOUNTER"));
            sql = QStringLiteral("INSERT INTO NEGATIVI(ID,LINEADOC,TIPODOC,DATADOC,NUMERODOC,CODICEARTICOLO,"
                                 "ESTENSIONECODICEARTICOLO,QNEGAUTORIZZATA,OPERATORE,NOTE,STATUS,"
                                 "CLASSIFICAZIONENEGATIVO) VALUES(:ID,:LINEA,:TIPO,:DATA,:NUMERO,:CODICE,:EST,:QNEG,"
                                 ":OPERATORE,:NOTE,'ATTIVO',:CLASS)");
            // Empty texts are stored as NULL because calcola looks for them with IS NULL; a stored
            // empty string would not be found again.
            auto testo = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
            p.emplace_back(QStringLiteral("ID"), id.toLongLong());
            p.emplace_back(QStringLiteral("LINEA"), testo(linea_));
            p.emplace_back(QStringLiteral("TIPO"), testo(tipo_));
            p.emplace_back(QStringLiteral("DATA"), dataValida_ ? QVariant(data_) : QVariant());
            p.emplace_back(QStringLiteral("NUMERO"), testo(numero_));
            p.emplace_back(QStringLiteral("CODICE"), testo(codice_));
            p.emplace_back(QStringLiteral("EST"), testo(estensione_));
        }
        plat::Statement st(&db, &tr);
        ImpostaIstruzione(st, sql, p);
        st.execute();
        // An UPDATE whose row is gone raises no error, so the row count is what tells success from
        // nothing stored.
        if (st.rowsAffected() > 0) {
            // Commits whatever is pending in the main transaction, not just this statement, and
            // keeps its context open for further use.
            tr.commitRetaining();
            setModalResult(plat::mrOk);
            return;
        }
        // The authorisation was deleted meanwhile: nothing was stored.
        motivo = QStringLiteral("L'autorizzazione con ID %1 non esiste più").arg(IDAutorizzazione);
        tr.rollbackRetaining();
    } catch (const std::exception& e) {
        motivo = QString::fromUtf8(e.what());
        // A failing rollback is ignored, so that motivo keeps the first error, the one that
        // explains what happened.
        try {
            tr.rollbackRetaining();
        } catch (const std::exception&) {
        }
    }
    // Both failures arrive here, the missing row and the exception, after the rollback. No modal
    // result is set, so the window stays open and the user can try again or cancel.
    SalvaErroreSql(sql, p);
    plat::messageDlg(TestoErrore(QStringLiteral("Errore interno: impossibile aggiornare le autorizzazioni"), motivo),
                     plat::MsgType::Error, plat::mbOK);
}

} // namespace warf
