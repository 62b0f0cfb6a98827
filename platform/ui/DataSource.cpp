/*
 * Relays a dataset's signals to the controls listening to the source, dropping them while the
 * source is disabled and merging them while the dataset holds its controls. The lambdas connected
 * in connectDataset() either emit at once or call record(), and sendHeld() replays the merged
 * result on controlsReleased. In the other direction, a control calls edit() before it changes a
 * field.
 */
#include "platform/ui/DataSource.h"

#include "platform/ui/Messages.h"

#include <utility>

namespace plat {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(Dataset* ds, QObject* parent) : QObject(parent) { setDataSet(ds); }

void DataSource::setDataSet(Dataset* ds)
{
    if (ds_ == ds) return;
    for (const auto& c : conns_) disconnect(c);
    conns_.clear();
    ds_ = ds;
    connectDataset();
    emit dataSetChanged();
    if (enabled_) {
        emit stateChanged();
        emit dataChanged(-1);
    }
}

void DataSource::connectDataset()
{
    // Changes held for the previous dataset mean nothing for the new one; setDataSet() announces a
    // full refresh anyway.
    held_ = Held();
    if (!ds_) return;
    Dataset* ds = ds_.data();
    conns_ << connect(ds, &Dataset::afterScroll, this, [this] {
        if (!enabled_) return;
        if (ds_->controlsHeld()) return record(true, false, -1);
        emit scrolled();
        emit dataChanged(-1);
    });
    conns_ << connect(ds, &Dataset::stateChanged, this, [this] {
        if (!enabled_) return;
        if (ds_->controlsHeld()) return record(false, true, -1);
        emit stateChanged();
        emit dataChanged(-1);
    });
    conns_ << connect(ds, &Dataset::fieldChanged, this, [this](int col) {
        if (!enabled_) return;
        if (ds_->controlsHeld()) return record(false, false, col);
        emit dataChanged(col);
    });
    // Not gated by enabled_: pending input is asked for before a post even from a disabled source.
    conns_ << connect(ds, &Dataset::aboutToPost, this, [this] { updateRecord(); });
    conns_ << connect(ds, &Dataset::dataReset, this, [this] {
        if (!enabled_) return;
        if (ds_->controlsHeld()) return record(false, false, -1);
        emit dataChanged(-1);
    });
    conns_ << connect(ds, &Dataset::rowChanged, this, [this](int row) {
        // Bound controls show the current record only, so changes to other rows are not relayed.
        if (!enabled_ || !ds_ || row != ds_->recNo()) return;
        if (ds_->controlsHeld()) return record(false, false, -1);
        emit dataChanged(-1);
    });
    conns_ << connect(ds, &Dataset::controlsReleased, this, [this] { sendHeld(); });
    // The QPointer ds_ is already null when destroyed arrives, so listeners asking state() get
    // Inactive.
    conns_ << connect(ds, &QObject::destroyed, this, [this] {
        for (const auto& c : conns_) disconnect(c);
        conns_.clear();
        held_ = Held();
        emit dataSetChanged();
        if (enabled_) {
            emit stateChanged();
            emit dataChanged(-1);
        }
    });
}

void DataSource::record(bool scroll, bool state, int col)
{
    held_.any = true;
    held_.scroll = held_.scroll || scroll;
    held_.state = held_.state || state;
    // Columns 3, 5, 3 leave 3 and 5 in cols; a later -1 sets all, and sendHeld() then emits a
    // single dataChanged(-1).
    if (col < 0) held_.all = true;
    else if (!held_.all && !held_.cols.contains(col)) held_.cols << col;
}

void DataSource::sendHeld()
{
    // Emptied before emitting, so that anything a handler causes to be recorded starts a new
    // batch.
    const Held h = std::exchange(held_, Held());
    if (!h.any || !enabled_) return;
    if (h.state) emit stateChanged();
    if (h.scroll) emit scrolled();
    if (h.all) {
        emit dataChanged(-1);
        return;
    }
    for (int col : h.cols) emit dataChanged(col);
}

void DataSource::setEnabled(bool e)
{
    if (enabled_ == e) return;
    enabled_ = e;
    // Sent on disabling too: state() now answers Inactive.
    emit stateChanged();
    emit dataChanged(-1);
}

void DataSource::setAutoEdit(bool a)
{
    if (autoEdit_ == a) return;
    autoEdit_ = a;
    // Controls recompute whether they accept input.
    if (enabled_) emit stateChanged();
}

Dataset::State DataSource::state() const
{
    if (!ds_ || !enabled_) return Dataset::Inactive;
    return ds_->state();
}

bool DataSource::edit()
{
    if (!active()) return false;
    if (ds_->isEditing()) return true;
    if (!autoEdit_) return false;
    try {
        ds_->edit();
    } catch (const Abort&) {
        return false;
    } catch (const DatasetError& e) {
        messageDlg(e.text(), MsgType::Error, mbOK);
        return false;
    } catch (const std::exception& e) {
        messageDlg(QString::fromUtf8(e.what()), MsgType::Error, mbOK);
        return false;
    }
    // Asked again because handlers run by the edit may have changed the dataset or its state.
    return ds_ && ds_->isEditing();
}

} // namespace plat
