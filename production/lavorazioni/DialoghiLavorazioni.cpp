/*
 * Reads how far work units have got and how much stock their materials have, and shows it in grids
 * that cannot be edited. The base form builds an empty grid with its legend; a derived constructor
 * then queries the database, turns the records into text rows with a colour and hands them to
 * Mostra once. Nothing here reloads, so a window shows the data as it stood when it was opened.
 * The colour rules rest on the step states, either compared directly or first summed up per
 * article by StatoCompletamento.
 */
#include "production/lavorazioni/DialoghiLavorazioni.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Statement.h"
#include "production/lavorazioni/CodiciLavorazione.h"

namespace warf {

namespace {

using namespace lavorazioni;

// Runs one statement in a read transaction that lives only for this call and returns the rows as a
// list, so no transaction stays open while a dialog is on screen. Two calls use two transactions:
// a caller that combines their results, as LeggiStatoCompletamento does, may see a change
// committed in between.
std::vector<QVariantList> leggi(TTabXForm* ctx, const QString& sql, const ParametriSql& p)
{
    TransazioneLettura tl(&ctx->IBDatabase1);
    return LeggiRighe(ctx->IBDatabase1, *tl.get(), sql, p);
}

// Trimming matters beyond display: the results serve as map keys for articles and are compared
// exactly with the step states, so trailing blanks would make equal values differ. Null becomes an
// empty string.
QString t(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }
// Null gives an empty cell while a real zero gives "0", so the grid tells an unknown quantity from
// none. Decimals are rounded away and thousands grouped the Italian way: 12345.6 is shown as
// "12.346".
QString quantita(const QVariant& v)
{
    return v.isNull() ? QString() : QLocale(QLocale::Italian).toString(v.toDouble(), 'f', 0);
}

// The open customer-order quantity of the step's article, without the
// internal customer's orders when one is set.
QString ordinatoAperto(const QString& articolo, const QString& estensione)
{
    // The two arguments are column names of the enclosing query, pasted into the text, so pass
    // only fixed names and never user input. The enclosing statement must bind CLIINT, which
    // appears twice. An order line of 10 with 4 delivered and 1 cancelled adds 5; with no matching
    // line the outer COALESCE gives 0, so the subtraction around it does not turn null. IS
    // DISTINCT FROM keeps lines without a customer code, which a plain <> would drop.
    return QStringLiteral("(SELECT COALESCE(SUM(M.QUANTITAORDINATA - COALESCE(M.QUANTITAEVASA, 0) - "
                          "COALESCE(M.QUANTITAANNULLATA, 0)), 0) FROM MOVORD M WHERE M.CODICEARTICOLO = %1 AND "
                          "COALESCE(M.ESTENSIONECODICEART, '') = COALESCE(%2, '') AND "
                          "(CAST(:CLIINT AS VARCHAR(30)) = '' OR M.CODICECLIENTE IS DISTINCT FROM CAST(:CLIINT AS VARCHAR(30))))")
        .arg(articolo, estensione);
}

QString utenteDitta(TTabXForm* ctx)
{
    return QStringLiteral(" - Utente: ") + ctx->NomeUtente + QStringLiteral(" - Ditta: ") + ctx->Ditta;
}

} // namespace

// Builds the frame only; the rows come later through Mostra, called by the derived constructor. An
// empty legend list simply adds no legend lines.
TGrigliaLavorazioniForm::TGrigliaLavorazioniForm(QWidget* owner, TTabXForm* ctx, const QString& titolo,
                                                 const QStringList& colonne, const std::vector<TLegenda>& legenda,
                                                 bool conUtente)
    : TFinestraDialogo(owner), ctx_(ctx)
{
    setCaption(conUtente ? titolo + utenteDitta(ctx) : titolo);
    resize(700, 420);
    auto* v = new QVBoxLayout(this);
    Griglia = new QTableWidget(this);
    Griglia->setColumnCount(int(colonne.size()));
    Griglia->setHorizontalHeaderLabels(colonne);
    Griglia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Griglia->setSelectionBehavior(QAbstractItemView::SelectRows);
    Griglia->verticalHeader()->setDefaultSectionSize(20);
    v->addWidget(Griglia, 1);
    LabelSotto = new QLabel(this);
    // Stays hidden until a derived dialog gives it text and shows it, so the other windows have no
    // blank line under the grid.
    LabelSotto->setVisible(false);
    v->addWidget(LabelSotto);
    for (const TLegenda& l : legenda) {
        auto* riga = new QHBoxLayout;
        auto* quadrato = new QLabel(this);
        quadrato->setFixedSize(14, 14);
        // An invalid colour stands for "not painted", so its legend square takes the palette's
        // base colour, the one unpainted cells normally have.
        quadrato->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;")
                                    .arg(l.Colore.isValid() ? l.Colore.name() : palette().color(QPalette::Base).name()));
        riga->addWidget(quadrato);
        riga->addWidget(new QLabel(l.Testo, this), 1);
        v->addLayout(riga);
    }
    auto* fondo = new QHBoxLayout;
    fondo->addStretch();
    ButtonChiudi = new QPushButton(QStringLiteral("&Chiudi"), this);
    fondo->addWidget(ButtonChiudi);
    v->addLayout(fondo);
    connect(ButtonChiudi, &QPushButton::clicked, this, [this] { close(); });
}

// Replaces the whole content of the grid. Valori must follow the column order; a row with fewer
// values gets empty cells, because value(c) returns an empty string past the end, and surplus
// values are ignored.
void TGrigliaLavorazioniForm::Mostra(const std::vector<TRiga>& righe)
{
    Griglia->setRowCount(int(righe.size()));
    for (int r = 0; r < int(righe.size()); ++r)
        for (int c = 0; c < Griglia->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(righe[r].Valori.value(c));
            if (righe[r].Colore.isValid()) {
                item->setBackground(righe[r].Colore);
                // The text is forced to black on painted rows only, since a palette with light
                // text would be hard to read on yellow or green.
                item->setForeground(Qt::black);
            }
            // The grid takes ownership of the item and deletes the one it replaces.
            Griglia->setItem(r, c, item);
        }
    Griglia->resizeColumnsToContents();
}

// Works in two passes: the first gathers, per article, the first and last step state of each unit,
// the second walks the order's rows and looks the article up. The map is keyed by article code
// alone, so order rows that repeat an article, or differ only in its extension, show the same
// state and ready quantity.
std::vector<TStatoArticolo> LeggiStatoCompletamento(TTabXForm* ctx, qint64 ordine)
{
    const ParametriSql p{{QStringLiteral("ID"), ordine}};
    // Each unit's steps in chain order, units in code order.
    struct Unita {
        std::vector<TEstremiUnita> estremi;
        QVariant pronta;
    };
    std::map<QString, Unita> perArticolo;
    // Holds the unit code of the previous record. The ORDER BY keeps a unit's steps together, so a
    // change of code means a new unit; without that sort one unit would be counted several times.
    qint64 precedente = -1;
    for (const QVariantList& r :
         leggi(ctx,
               QStringLiteral("SELECT U.ARTICOLO, U.CODICEUNITALAV, B.STATUS, B.QUANTITALAVORATA, B.BARCODELAVORAZIONE "
                              "FROM UNITALAV U LEFT JOIN BARCODEUNICILAV B ON B.IDUNITALAV = U.CODICEUNITALAV AND "
                              "B.BARCODELAVORAZIONE IS NOT NULL WHERE U.CODICEORDINE = :ID "
                              "ORDER BY U.ARTICOLO, U.CODICEUNITALAV, B.BARCODELAVORAZIONE"),
               p)) {
        Unita& u = perArticolo[t(r.value(0))];
        const qint64 codice = r.value(1).toLongLong();
        // The first step seen fills both ends, which is already right for a unit with a single
        // step.
        if (codice != precedente) u.estremi.push_back({t(r.value(2)), t(r.value(2))});
        precedente = codice;
        // The LEFT JOIN returns a unit without steps as one record with a null barcode. Its entry
        // is kept but emptied, so the unit still counts in the article's summary, and the ready
        // quantity found so far is left alone.
        if (r.value(4).isNull()) {
            u.estremi.back() = {};
            continue;
        }
        // Overwritten at every step, so the last one in barcode order remains: steps Chiusa,
        // Chiusa, InLavorazione end as Primo Chiusa and Ultimo InLavorazione. The ready quantity
        // below is replaced in the same way and not added up: two units whose last steps worked 5
        // and 3 give 3.
        u.estremi.back().Ultimo = t(r.value(2));
        // The last step of the highest unit that has steps.
        u.pronta = r.value(3).isNull() ? QVariant(0) : r.value(3);
    }
    std::vector<TStatoArticolo> out;
    for (const QVariantList& r :
         leggi(ctx,
               QStringLiteral("SELECT R.CODICEARTICOLO, A.DESCRIZIONE1, COALESCE(R.QUANTITAINCIFRE, 0) FROM RIGHEORDC R "
                              "LEFT JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO AND COALESCE(A.ESTENSIONE, '') = "
                              "COALESCE(R.ESTENSIONECODICE, '') WHERE R.CODICEDOCUMENTO = :ID AND "
                              "COALESCE(R.CODICEARTICOLO, '') <> '' ORDER BY R.CODICEARTICOLO, R.NRIGA"),
               p)) {
        TStatoArticolo s;
        s.Articolo = t(r.value(0));
        s.Descrizione = t(r.value(1));
        s.Richiesta = r.value(2).toDouble();
        const auto u = perArticolo.find(s.Articolo);
        // An article without a started step has nothing ready.
        s.Pronta = u == perArticolo.end() || u->second.pronta.isNull() ? 0 : u->second.pronta.toDouble();
        // An article without units passes an empty list, so that case too is decided by
        // StatoCompletamento. The result indexes the colour table of TLancioTuvoStatComplForm and
        // must stay within 0 to 3.
        s.Stato = StatoCompletamento(u == perArticolo.end() ? std::vector<TEstremiUnita>{} : u->second.estremi);
        out.push_back(s);
    }
    return out;
}

// Gives one row per step of the unit, for the article that goes into the step; an article used by
// two steps appears twice. Stock 20 with 5 on open orders gives 15. Without a stock row the
// subtraction yields null, which the grid shows as an empty cell. Richiesta is not read here and
// stays null. Warehouse and opening arrive as text, and text that is not a number is searched as
// 0.
std::vector<TDisponibilita> LeggiCheckUpUnita(TTabXForm* ctx, qint64 unita, const QString& magazzino, const QString& apertura,
                                              const QString& cliOrdInterni)
{
    std::vector<TDisponibilita> out;
    for (const QVariantList& r :
         leggi(ctx,
               QStringLiteral("SELECT A.ARTICOLOPRECEDENTE, D.DESCRIZIONE1, (SELECT FIRST 1 P.QUANTITAPRESENTE FROM PROGMAG P "
                              "WHERE P.CODICE = A.ARTICOLOPRECEDENTE AND COALESCE(P.ESTENSIONE, '') = COALESCE(A.ESTARTPREC, '') "
                              "AND P.MAGAZZINO = :MAG AND P.IDAPERTURA = :APE) - ") +
                   ordinatoAperto(QStringLiteral("A.ARTICOLOPRECEDENTE"), QStringLiteral("A.ESTARTPREC")) +
                   QStringLiteral(" FROM BARCODEUNICILAV A LEFT JOIN ANAMAG D ON D.CODICE = A.ARTICOLOPRECEDENTE AND "
                                  "COALESCE(D.ESTENSIONE, '') = COALESCE(A.ESTARTPREC, '') WHERE A.IDUNITALAV = :U "
                                  "ORDER BY A.IDLAVORAZIONE"),
               {{QStringLiteral("MAG"), magazzino.toLongLong()},
                {QStringLiteral("APE"), apertura.toLongLong()},
                {QStringLiteral("CLIINT"), cliOrdInterni.trimmed()},
                {QStringLiteral("U"), unita}}))
        out.push_back({t(r.value(0)), t(r.value(1)), QVariant(), r.value(2)});
    return out;
}

// Here the steps of the whole order are added up by incoming article and extension, so two steps
// needing 3 and 4 give one row with 7. Unlike the unit check-up, a missing stock row counts as 0:
// with 5 on open orders the availability is -5, not empty.
std::vector<TDisponibilita> LeggiCheckUpOrdine(TTabXForm* ctx, qint64 ordine, const QString& magazzino,
                                               const QString& apertura, const QString& cliOrdInterni)
{
    std::vector<TDisponibilita> out;
    for (const QVariantList& r :
         leggi(ctx,
               QStringLiteral("SELECT X.ART, D.DESCRIZIONE1, X.QTA, COALESCE((SELECT FIRST 1 P.QUANTITAPRESENTE FROM PROGMAG P "
                              "WHERE P.CODICE = X.ART AND COALESCE(P.ESTENSIONE, '') = COALESCE(X.EST, '') AND "
                              "P.MAGAZZINO = :MAG AND P.IDAPERTURA = :APE), 0) - ") +
                   ordinatoAperto(QStringLiteral("X.ART"), QStringLiteral("X.EST")) +
                   QStringLiteral(" FROM (SELECT ARTICOLOPRECEDENTE ART, ESTARTPREC EST, SUM(QUANTITA) QTA FROM BARCODEUNICILAV "
                                  "WHERE ORDINE = :ID GROUP BY ARTICOLOPRECEDENTE, ESTARTPREC) X LEFT JOIN ANAMAG D ON "
                                  "D.CODICE = X.ART AND COALESCE(D.ESTENSIONE, '') = COALESCE(X.EST, '') ORDER BY X.ART"),
               {{QStringLiteral("MAG"), magazzino.toLongLong()},
                {QStringLiteral("APE"), apertura.toLongLong()},
                {QStringLiteral("CLIINT"), cliOrdInterni.trimmed()},
                {QStringLiteral("ID"), ordine}}))
        out.push_back({t(r.value(0)), t(r.value(1)), r.value(2), r.value(3)});
    return out;
}

// ---------------------------------------------------------------- the four dialogs

TLancioTuvoStatComplForm::TLancioTuvoStatComplForm(QWidget* owner, TTabXForm* ctx, qint64 ordine)
    : TGrigliaLavorazioniForm(owner, ctx, QStringLiteral("Stato completamento"),
                              {QStringLiteral("ARTICOLO"), QStringLiteral("DESCRIZIONE"), QStringLiteral("QTA_RICHIESTA"),
                               QStringLiteral("QTA_PRONTA")},
                              {{Qt::green, QString::fromUtf8(": Tutte le unità di lavorazione sono state completate")},
                               {Qt::yellow, QString::fromUtf8(": Qualche unità di lavorazione è stata completata, ma non tutte")},
                               {kArancione,
                                QString::fromUtf8(": Qualche unità di lavorazione è stata iniziata ma nessuna completata")},
                               {QColor(), QString::fromUtf8(": Nessuna unità di lavorazione è stata iniziata")}})
{
    std::vector<TRiga> righe;
    for (const TStatoArticolo& s : LeggiStatoCompletamento(ctx, ordine)) {
        // Indexed by Stato, so the order of the entries must follow the numbering 0 none started,
        // 1 started, 2 some closed, 3 all closed. The legend runs the other way round, from 3 down
        // to 0.
        const QColor colori[] = {QColor(), kArancione, QColor(Qt::yellow), QColor(Qt::green)};
        righe.push_back({{s.Articolo, s.Descrizione, quantita(s.Richiesta), quantita(s.Pronta)}, colori[s.Stato]});
    }
    Mostra(righe);
}

// Lists the steps of one unit in barcode order; a step must match both the order and the unit to
// appear. Descriptions are taken only from master rows whose extension is null.
TLancioTuvoDettComplForm::TLancioTuvoDettComplForm(QWidget* owner, TTabXForm* ctx, qint64 ordine, qint64 unita)
    : TGrigliaLavorazioniForm(owner, ctx, QStringLiteral("Dettaglio completamento"),
                              {QStringLiteral("ARTICOLO"), QStringLiteral("DESCRIZIONE"), QStringLiteral("QTA_RICHIESTA"),
                               QStringLiteral("QTA_PRONTA")},
                              {{Qt::green, QStringLiteral(": Lavorazione terminata")},
                               {kArancione, QStringLiteral(": Lavorazione in corso")},
                               {QColor(), QStringLiteral(": Lavorazione da iniziare")}})
{
    std::vector<TRiga> righe;
    for (const QVariantList& r :
         leggi(ctx,
               QStringLiteral("SELECT A.CODICEARTICOLO, D.DESCRIZIONE1, COALESCE(A.QUANTITA, 0), COALESCE(A.QUANTITALAVORATA, 0), "
                              "A.STATUS FROM BARCODEUNICILAV A LEFT JOIN ANAMAG D ON D.CODICE = A.CODICEARTICOLO AND "
                              "D.ESTENSIONE IS NULL WHERE A.ORDINE = :ID AND A.IDUNITALAV = :U ORDER BY A.BARCODELAVORAZIONE"),
               {{QStringLiteral("ID"), ordine}, {QStringLiteral("U"), unita}})) {
        const QString stato = t(r.value(4));
        // Suspended work shares the orange of work in progress. Every other state, an empty one
        // included, stays unpainted and so reads as still to be started.
        const QColor c = stato == Chiusa ? QColor(Qt::green)
                                         : (stato == InLavorazione || stato == Sospesa ? kArancione : QColor());
        righe.push_back({{t(r.value(0)), t(r.value(1)), quantita(r.value(2)), quantita(r.value(3))}, c});
    }
    Mostra(righe);
}

// The base class gets no legend and no user in the title, as the rows carry no colour and the
// window is narrow.
TCheckUpTuvoForm::TCheckUpTuvoForm(QWidget* owner, TTabXForm* ctx, qint64 unita, const QString& magazzino,
                                   const QString& apertura)
    : TGrigliaLavorazioniForm(owner, ctx, QStringLiteral("Check-up"), {QStringLiteral("Qta"), QStringLiteral("Codice")}, {},
                              false)
{
    const auto u = leggi(ctx, QStringLiteral("SELECT ARTICOLO, COMPONENTE FROM UNITALAV WHERE CODICEUNITALAV = :U"),
                         {{QStringLiteral("U"), unita}});
    // If the unit is not found both names stay empty and the window still opens.
    const QString fin = u.empty() ? QString() : t(u.front().value(0));
    const QString art = u.empty() ? QString() : t(u.front().value(1));
    const auto righe = LeggiCheckUpUnita(ctx, unita, magazzino, apertura, ctx->ValoreTabX(QStringLiteral("CliOrdInterni"), false));
    std::vector<TRiga> mostrate;
    for (const TDisponibilita& d : righe) mostrate.push_back({{quantita(d.Disponibile), d.Articolo}, QColor()});
    Mostra(mostrate);
    // The widths must be set after Mostra, which fits the columns to their contents and would undo
    // them.
    Griglia->setColumnWidth(0, 41);
    Griglia->setColumnWidth(1, 176);
    LabelSotto->setText(QStringLiteral("Fin: ") + fin + QStringLiteral("    Art: ") + art);
    LabelSotto->setVisible(true);
    // The grid has no description column, so the description of the current row goes into the
    // window's tooltip. The rows are captured by value because the handler runs long after the
    // constructor's local list is gone, and the range check covers the -1 that Qt sends when no
    // cell is current.
    connect(Griglia, &QTableWidget::currentCellChanged, this, [this, righe](int riga) {
        if (riga >= 0 && riga < int(righe.size())) setToolTip(QStringLiteral("Desc: ") + righe[std::size_t(riga)].Descrizione);
    });
}

// Same idea as the unit check-up, summed over the order. The rows keep an invalid colour, so a
// negative availability is recognised only by its sign.
TCheckUpTotTuvoForm::TCheckUpTotTuvoForm(QWidget* owner, TTabXForm* ctx, qint64 ordine, const QString& magazzino,
                                         const QString& apertura)
    : TGrigliaLavorazioniForm(owner, ctx, QStringLiteral("Check-up TOT"),
                              {QStringLiteral("CODICEARTICOLO"), QStringLiteral("DESCRIZIONE1"), QStringLiteral("QTA_RICHIESTA"),
                               QStringLiteral("QTA_DISP")},
                              {})
{
    std::vector<TRiga> righe;
    for (const TDisponibilita& d :
         LeggiCheckUpOrdine(ctx, ordine, magazzino, apertura, ctx->ValoreTabX(QStringLiteral("CliOrdInterni"), false)))
        righe.push_back({{d.Articolo, d.Descrizione, quantita(d.Richiesta), quantita(d.Disponibile)}, QColor()});
    Mostra(righe);
}

} // namespace warf
